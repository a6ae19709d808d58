#pragma once
// What a lenient read passed over. Json::Read never fails on a member of the wrong type: the field
// keeps its value. Where that hides damage (a save record, a shipped table), the caller keeps a
// JsonIssues alive around the read; every record read on that thread then reports here each member
// it could not take, with its path and a short escaped excerpt of what it found:
//  - a member of the wrong type, or null (the field keeps its value);
//  - a list element of the wrong type (it becomes a default element);
//  - a string longer than the limit (the field keeps its value; the string is not copied).
// Reads without one cost a pointer test per member.
//
//   platform::JsonIssues issues;
//   platform::Json::Read(text, record);
//   for (const auto& i : issues.List()) Log::Error(i.where + ": " + i.what);

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class JsonReader;

class JsonIssues {
public:
  struct Issue {
    std::string where;  // "_gameNumber", "_dateArchiveInfo._day", "CorrectAnswer[1]", "12.Select1"
    std::string what;   // "a string \"7\" where a whole number belongs"
  };
  static constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();

  // Collects the issues of reads on this thread while it lives (an inner one hides an outer one).
  // Strings longer than `maxString` bytes are refused.
  explicit JsonIssues(size_t maxString = kNoLimit);
  ~JsonIssues();
  JsonIssues(const JsonIssues&) = delete;
  JsonIssues& operator=(const JsonIssues&) = delete;

  const std::vector<Issue>& List() const { return _issues; }
  bool empty() const { return _issues.empty(); }
  size_t size() const { return _issues.size(); }
  void Clear() { _issues.clear(); }
  size_t MaxString() const { return _maxString; }

  // The collector of this thread, or null.
  static JsonIssues* Current() { return _current; }

  // [SECTION] Used by the codecs in Json.h

  // Enters member `name` (or element `index`, or map key `key`) of the value being read.
  void EnterMember(std::string_view name);
  void EnterIndex(size_t index);
  void Leave();
  // The value at the current path is not `expected` ("a whole number").
  void WrongType(const JsonReader& found, std::string_view expected);
  // The string at the current path is longer than the limit.
  void TooLong(size_t bytes);
  // Anything else wrong at the current path.
  void Note(std::string what);

  // A short description of a value for a message: "null", "true", "12.5", "a string \"abc…\"
  // (52428800 bytes)", "a list of 3 items", "an object of 2 members". Strings are excerpted and
  // escaped (Json::Excerpt), so no value can flood or steer a terminal.
  static std::string Describe(const JsonReader& value);

private:
  static inline thread_local JsonIssues* _current = nullptr;
  JsonIssues* _outer = nullptr;
  size_t _maxString;
  std::string _path;
  std::vector<size_t> _marks;
  std::vector<Issue> _issues;
};

}  // namespace platform

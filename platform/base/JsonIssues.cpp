/*
 * Keeps the path of the value being read and files each complaint under it. Entering a member or
 * element saves the path's old length on a stack before extending it, and leaving cuts the path
 * back, so each Enter needs its own Leave. Collectors on one thread form a stack through their
 * outer pointers.
 */
#include "platform/base/JsonIssues.h"

#include "platform/base/Json.h"
#include "platform/base/JsonReader.h"
#include "platform/base/JsonWriter.h"
#include "platform/base/Log.h"

namespace platform {

JsonIssues::JsonIssues(size_t maxString) : _outer(_current), _maxString(maxString) { _current = this; }

// Restoring the outer collector is right only if nested ones end in reverse order, on the thread
// that made them.
JsonIssues::~JsonIssues() { _current = _outer; }

void JsonIssues::EnterMember(std::string_view name) {
  _marks.push_back(_path.size());
  if (!_path.empty()) _path += '.';
  _path.append(name);
}

void JsonIssues::EnterIndex(size_t index) {
  _marks.push_back(_path.size());
  _path += Cat('[', index, ']');
}

void JsonIssues::Leave() {
  if (_marks.empty()) return;
  // Inside "a[1]" the marks are 0 and 1, so one Leave gives "a" and the next an empty path.
  _path.resize(_marks.back());
  _marks.pop_back();
}

void JsonIssues::WrongType(const JsonReader& found, std::string_view expected) {
  Note(Cat(Describe(found), " where ", expected, " belongs"));
}

void JsonIssues::TooLong(size_t bytes) {
  Note(Cat("a string of ", bytes, " bytes, longer than the limit of ", _maxString, "; refused"));
}

void JsonIssues::Note(std::string what) { _issues.push_back({_path, std::move(what)}); }

std::string JsonIssues::Describe(const JsonReader& value) {
  switch (value.Type()) {
    case JsonType::Null: return "null";
    case JsonType::Bool:
    case JsonType::Int:
    case JsonType::Double: {
      JsonWriter w;
      value.WriteTo(w);
      return w.Take();
    }
    case JsonType::String: {
      std::string_view text;
      value.GetString(text);
      return "a string " + Json::Excerpt(text);
    }
    case JsonType::Array: return Cat("a list of ", value.Size(), value.Size() == 1 ? " item" : " items");
    case JsonType::Object: return Cat("an object of ", value.Size(), value.Size() == 1 ? " member" : " members");
  }
  return "a value";
}

}  // namespace platform

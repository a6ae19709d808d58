#pragma once
// Reads one object of the economy configuration and says precisely what is wrong with it. Every
// read names its member; a missing, mistyped or out-of-range member adds an error with its path
// ("levels.right[2].amount: ..."), and Finish() reports the members nothing read, so a typo in
// a key is an error instead of a silently ignored number. After the first error in an object the
// reads of that object still return safe defaults, so one load lists every problem at once.
//
//   ConfigReader root(json, "economy", errors);
//   ConfigReader ads = root.Object("ads");
//   int limit = ads.Int("dailyLimit", 0, 10000);
//   ads.Finish();

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/JsonValue.h"

namespace iq_server {

class ConfigReader {
public:
  // `value` must outlive the reader; errors are appended to `errors`.
  ConfigReader(const platform::JsonValue& value, std::string path, std::vector<std::string>& errors);

  const std::string& Path() const { return _path; }
  // True when the object has the member (and marks it read).
  bool Has(std::string_view key);

  // A required member that is an object.
  ConfigReader Object(std::string_view key);
  // A required member that is an array of objects, one reader per element.
  std::vector<ConfigReader> Objects(std::string_view key);
  // The member names of this object, in text order.
  std::vector<std::string> Keys() const;

  // A required whole number in [min, max].
  std::int64_t Int(std::string_view key, std::int64_t min, std::int64_t max);
  // An optional whole number in [min, max]; `fallback` when absent.
  std::int64_t IntOr(std::string_view key, std::int64_t fallback, std::int64_t min, std::int64_t max);
  // A required number in [min, max].
  double Number(std::string_view key, double min, double max);
  double NumberOr(std::string_view key, double fallback, double min, double max);
  bool Bool(std::string_view key);
  bool BoolOr(std::string_view key, bool fallback);
  std::string String(std::string_view key, size_t maxLength);
  std::string StringOr(std::string_view key, std::string_view fallback, size_t maxLength);
  // A required string that is one of `choices`; its index.
  int Choice(std::string_view key, const std::vector<std::string_view>& choices);
  // A required array of whole numbers in [min, max]; exactly `count` of them unless count is 0.
  std::vector<std::int64_t> Ints(std::string_view key, size_t count, std::int64_t min, std::int64_t max);
  // A required value for each of `count` slots: one number for all, or an array of exactly
  // `count` numbers (`slotNames` names the slots in the message).
  std::vector<std::int64_t> PerSlot(std::string_view key, size_t count, std::int64_t min, std::int64_t max,
                                    std::string_view slotNames);

  // An error about this object, or about one of its members.
  void Fail(std::string_view message);
  void Fail(std::string_view key, std::string_view message);
  // Reports every member that no read asked for.
  void Finish();

private:
  const platform::JsonValue* Member(std::string_view key, bool required);
  bool CheckInt(const platform::JsonValue& v, const std::string& where, std::int64_t min, std::int64_t max,
                std::int64_t& out);
  std::string Where(std::string_view key) const;

  const platform::JsonValue* _value;
  std::string _path;
  std::vector<std::string>* _errors;
  std::set<std::string, std::less<>> _read;
  bool _broken = false;  // not an object: its own error was given, reads stay quiet
};

}  // namespace iq_server

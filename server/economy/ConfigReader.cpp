/*
 * Reads a JSON object setting by setting and collects the problems it finds in a shared list
 * instead of stopping at the first. A getter that fails still returns a default, so the caller can
 * read on, but must look at the list before using the values. Nested readers add to the same list
 * under paths such as "a.b[2].c". Getters also note which keys were asked for, and Finish, called
 * after the last of them, reports the rest.
 */
#include "server/economy/ConfigReader.h"

#include <cmath>

#include "platform/base/Log.h"

namespace iq_server {

namespace {

// Numbers are shown by value, anything else by its type alone; Choice adds the text of a wrong
// string itself.
std::string Describe(const platform::JsonValue& v) {
  if (v.IsInt()) return platform::Cat(v.AsInt64());
  if (v.IsDouble()) return platform::Cat(v.AsDouble());
  return platform::to_string(v.Type());
}

}  // namespace

// Keeps pointers to `value` and `errors`, so both must outlive the reader. A value that is no
// object makes the reader broken: its getters then return defaults and add no errors, so one
// mistake is not reported again for each setting inside.
ConfigReader::ConfigReader(const platform::JsonValue& value, std::string path, std::vector<std::string>& errors)
    : _value(&value), _path(std::move(path)), _errors(&errors) {
  if (!value.IsObject()) {
    // A missing member was reported by whoever asked for it.
    if (!value.IsNull()) Fail(platform::Cat("must be an object, found ", Describe(value)));
    _broken = true;
  }
}

std::string ConfigReader::Where(std::string_view key) const {
  return _path.empty() ? std::string(key) : platform::Cat(_path, ".", key);
}

void ConfigReader::Fail(std::string_view message) {
  _errors->push_back(platform::Cat(_path.empty() ? "(top)" : _path, ": ", message));
}

void ConfigReader::Fail(std::string_view key, std::string_view message) {
  _errors->push_back(platform::Cat(Where(key), ": ", message));
}

// Asking counts as reading: Finish accepts the key even when no getter follows.
bool ConfigReader::Has(std::string_view key) {
  if (_broken || !_value->Contains(key)) return false;
  _read.insert(std::string(key));
  return true;
}

// The lookup behind the getters; nullptr means the reader is broken or the key absent. The key is
// marked before its type is checked, so a value of the wrong type is not reported a second time as
// unknown.
const platform::JsonValue* ConfigReader::Member(std::string_view key, bool required) {
  if (_broken) return nullptr;
  if (!_value->Contains(key)) {
    if (required) Fail(key, "is missing");
    return nullptr;
  }
  _read.insert(std::string(key));
  return &_value->Get(key);
}

ConfigReader ConfigReader::Object(std::string_view key) {
  const platform::JsonValue* v = Member(key, true);
  return ConfigReader(v ? *v : platform::JsonValue::Null(), Where(key), *_errors);
}

// Items that are not objects are reported and left out, so the result can be shorter than the
// array. From [{}, 5, {}] come two readers, whose paths keep the original indexes [0] and [2].
std::vector<ConfigReader> ConfigReader::Objects(std::string_view key) {
  std::vector<ConfigReader> out;
  const platform::JsonValue* v = Member(key, true);
  if (!v) return out;
  if (!v->IsArray()) {
    Fail(key, platform::Cat("must be an array, found ", Describe(*v)));
    return out;
  }
  for (size_t i = 0; i < v->Size(); ++i) {
    const platform::JsonValue& item = v->At(i);
    std::string where = platform::Cat(Where(key), "[", i, "]");
    // Checked here because the constructor stays silent on null, and a null item would otherwise
    // go unreported.
    if (!item.IsObject()) {
      _errors->push_back(platform::Cat(where, ": must be an object, found ", Describe(item)));
      continue;
    }
    out.emplace_back(item, std::move(where), *_errors);
  }
  return out;
}

// Does not mark the keys as read: the caller still has to read each one, or Finish reports it.
std::vector<std::string> ConfigReader::Keys() const {
  std::vector<std::string> out;
  if (_broken) return out;
  for (const platform::JsonMember& m : _value->Members()) out.push_back(m.key);
  return out;
}

// Accepts a double without a fraction: 3.0 reads as 3, while 2.5 is refused. `out` is written only
// on success, so callers set it to their default first.
bool ConfigReader::CheckInt(const platform::JsonValue& v, const std::string& where, std::int64_t min,
                            std::int64_t max, std::int64_t& out) {
  bool whole = v.IsInt() || (v.IsDouble() && std::floor(v.AsDouble()) == v.AsDouble());
  if (!whole) {
    _errors->push_back(platform::Cat(where, ": must be a whole number, found ", Describe(v)));
    return false;
  }
  std::int64_t n = v.IsInt() ? v.AsInt64() : static_cast<std::int64_t>(v.AsDouble());
  if (n < min || n > max) {
    _errors->push_back(platform::Cat(where, ": must be from ", min, " to ", max, ", found ", n));
    return false;
  }
  out = n;
  return true;
}

std::int64_t ConfigReader::Int(std::string_view key, std::int64_t min, std::int64_t max) {
  const platform::JsonValue* v = Member(key, true);
  std::int64_t out = min;
  if (v) CheckInt(*v, Where(key), min, max, out);
  return out;
}

// `fallback` is returned both for an absent key and, along with an error, for a bad value. It is
// not itself checked against the range.
std::int64_t ConfigReader::IntOr(std::string_view key, std::int64_t fallback, std::int64_t min, std::int64_t max) {
  const platform::JsonValue* v = Member(key, false);
  std::int64_t out = fallback;
  if (v) CheckInt(*v, Where(key), min, max, out);
  return out;
}

double ConfigReader::Number(std::string_view key, double min, double max) {
  const platform::JsonValue* v = Member(key, true);
  if (!v) return min;
  if (!v->IsNumber()) {
    Fail(key, platform::Cat("must be a number, found ", Describe(*v)));
    return min;
  }
  double n = v->AsDouble();
  if (n < min || n > max) {
    Fail(key, platform::Cat("must be from ", min, " to ", max, ", found ", n));
    return min;
  }
  return n;
}

// Looks for the key first because Number reports an absent one. A value that is present but bad
// gives `min`, not `fallback`, unlike IntOr.
double ConfigReader::NumberOr(std::string_view key, double fallback, double min, double max) {
  if (_broken || !_value->Contains(key)) return fallback;
  return Number(key, min, max);
}

bool ConfigReader::Bool(std::string_view key) {
  const platform::JsonValue* v = Member(key, true);
  if (!v) return false;
  if (!v->IsBool()) {
    Fail(key, platform::Cat("must be true or false, found ", Describe(*v)));
    return false;
  }
  return v->AsBool();
}

bool ConfigReader::BoolOr(std::string_view key, bool fallback) {
  if (_broken || !_value->Contains(key)) return fallback;
  return Bool(key);
}

std::string ConfigReader::String(std::string_view key, size_t maxLength) {
  const platform::JsonValue* v = Member(key, true);
  if (!v) return {};
  if (!v->IsString()) {
    Fail(key, platform::Cat("must be a string, found ", Describe(*v)));
    return {};
  }
  // Counts bytes, not characters; a string of exactly `maxLength` bytes passes.
  if (v->StringView().size() > maxLength) {
    Fail(key, platform::Cat("must be at most ", maxLength, " bytes long"));
    return {};
  }
  return v->AsString();
}

std::string ConfigReader::StringOr(std::string_view key, std::string_view fallback, size_t maxLength) {
  if (_broken || !_value->Contains(key)) return std::string(fallback);
  return String(key, maxLength);
}

// Returns the index of the match, so the order of `choices` is part of the caller's contract. A
// failure also returns 0, the same as the first choice; only the error list tells them apart.
int ConfigReader::Choice(std::string_view key, const std::vector<std::string_view>& choices) {
  const platform::JsonValue* v = Member(key, true);
  if (!v) return 0;
  std::string names;
  for (std::string_view c : choices) names += platform::Cat(names.empty() ? "" : ", ", "\"", c, "\"");
  if (v->IsString()) {
    for (size_t i = 0; i < choices.size(); ++i) {
      if (v->StringView() == choices[i]) return static_cast<int>(i);
    }
  }
  Fail(key, platform::Cat("must be one of ", names, ", found ", v->IsString() ? v->AsString() : Describe(*v)));
  return 0;
}

// A `count` of 0 accepts any length. A wrong length gives an empty result, but a bad item becomes
// `min` so that the others keep their places: with a range of 0 to 10, [4, 99, 7] gives 4, 0, 7
// and one error for [1].
std::vector<std::int64_t> ConfigReader::Ints(std::string_view key, size_t count, std::int64_t min, std::int64_t max) {
  std::vector<std::int64_t> out;
  const platform::JsonValue* v = Member(key, true);
  if (!v) return out;
  if (!v->IsArray() || (count != 0 && v->Size() != count)) {
    Fail(key, count ? platform::Cat("must be an array of ", count, " whole numbers, found ", Describe(*v),
                                    v->IsArray() ? platform::Cat(" of ", v->Size()) : std::string())
                    : platform::Cat("must be an array of whole numbers, found ", Describe(*v)));
    return out;
  }
  for (size_t i = 0; i < v->Size(); ++i) {
    std::int64_t n = min;
    CheckInt(v->At(i), platform::Cat(Where(key), "[", i, "]"), min, max, n);
    out.push_back(n);
  }
  return out;
}

// Returns exactly `count` numbers whatever the input, so callers may index by slot. One number is
// repeated: 5 with a count of 3 gives 5, 5, 5. An array of the wrong length gives `min` in every
// slot.
std::vector<std::int64_t> ConfigReader::PerSlot(std::string_view key, size_t count, std::int64_t min,
                                                std::int64_t max, std::string_view slotNames) {
  const platform::JsonValue* v = Member(key, true);
  if (!v) return std::vector<std::int64_t>(count, min);
  if (v->IsArray()) {
    if (v->Size() != count) {
      Fail(key, platform::Cat("must be one number, or an array of ", count, " (", slotNames, "), found an array of ",
                              v->Size()));
      return std::vector<std::int64_t>(count, min);
    }
    std::vector<std::int64_t> out;
    for (size_t i = 0; i < count; ++i) {
      std::int64_t n = min;
      CheckInt(v->At(i), platform::Cat(Where(key), "[", i, "]"), min, max, n);
      out.push_back(n);
    }
    return out;
  }
  std::int64_t n = min;
  CheckInt(*v, Where(key), min, max, n);
  return std::vector<std::int64_t>(count, n);
}

// Call it after all reads, since a key read later would be reported as unknown. It covers this
// object's own members only; a nested object needs Finish on its own reader.
void ConfigReader::Finish() {
  if (_broken) return;
  for (const platform::JsonMember& m : _value->Members()) {
    if (!_read.contains(m.key)) Fail(m.key, "is not a known setting here (a typo?)");
  }
}

}  // namespace iq_server

/*
 * Reads and edits a JSON tree in which each node holds one alternative of a variant. Readers ask
 * for the alternative they need and hand back a fallback, an empty container or the shared null
 * when another is there, so lookups chain without checks between the steps. Set and Append turn a
 * null node into a container but refuse to convert any other type. Objects are vectors searched
 * front to back, so a lookup costs time in proportion to the member count.
 */
#include "platform/base/JsonValue.h"

#include <cmath>
#include <utility>

#include "platform/base/Log.h"

namespace platform {

namespace {
// Items() and Members() return references, so their empty answer must be an object that outlives
// the call.
const JsonValue::Array kNoItems;
const JsonValue::Object kNoMembers;

// Doubles in [-2^63, 2^63) convert to int64 without overflow.
constexpr double kInt64Bound = 9223372036854775808.0;
}  // namespace

const char* to_string(JsonType type) {
  switch (type) {
    case JsonType::Null: return "null";
    case JsonType::Bool: return "bool";
    case JsonType::Int: return "int";
    case JsonType::Double: return "double";
    case JsonType::String: return "string";
    case JsonType::Array: return "array";
    case JsonType::Object: return "object";
  }
  return "?";
}

const JsonValue& JsonValue::Null() {
  static const JsonValue null;
  return null;
}

bool JsonValue::AsBool(bool fallback) const {
  const bool* b = std::get_if<bool>(&_data);
  return b ? *b : fallback;
}

// Leaves `out` untouched on failure. For a double, 3.0 gives 3 and 3.5 is refused; NaN fails the
// trunc comparison because it differs from itself, and infinities fail the range test. The upper
// bound is exclusive because 2^63 itself does not fit an int64.
bool JsonValue::GetInteger(int64_t& out) const {
  if (const int64_t* i = std::get_if<int64_t>(&_data)) {
    out = *i;
    return true;
  }
  const double* d = std::get_if<double>(&_data);
  if (!d || std::trunc(*d) != *d || *d < -kInt64Bound || *d >= kInt64Bound) return false;
  out = static_cast<int64_t>(*d);
  return true;
}

int64_t JsonValue::AsInt64(int64_t fallback) const {
  int64_t v = 0;
  return GetInteger(v) ? v : fallback;
}

int JsonValue::AsInt(int fallback) const {
  int64_t v = 0;
  return GetInteger(v) && std::in_range<int>(v) ? static_cast<int>(v) : fallback;
}

double JsonValue::AsDouble(double fallback) const {
  if (const double* d = std::get_if<double>(&_data)) return *d;
  if (const int64_t* i = std::get_if<int64_t>(&_data)) return static_cast<double>(*i);
  return fallback;
}

std::string JsonValue::AsString(std::string_view fallback) const {
  const std::string* s = std::get_if<std::string>(&_data);
  return s ? *s : std::string(fallback);
}

// An empty view can also mean an empty string; IsString() tells the two apart.
std::string_view JsonValue::StringView() const {
  const std::string* s = std::get_if<std::string>(&_data);
  return s ? std::string_view(*s) : std::string_view();
}

size_t JsonValue::Size() const {
  if (const Array* a = std::get_if<Array>(&_data)) return a->size();
  if (const Object* o = std::get_if<Object>(&_data)) return o->size();
  return 0;
}

const JsonValue& JsonValue::Get(std::string_view key) const {
  if (const Object* o = std::get_if<Object>(&_data)) {
    for (const JsonMember& m : *o)
      if (m.key == key) return m.value;
  }
  return Null();
}

const JsonValue& JsonValue::At(size_t index) const {
  const Array* a = std::get_if<Array>(&_data);
  return a && index < a->size() ? (*a)[index] : Null();
}

bool JsonValue::Contains(std::string_view key) const {
  // The cast is sound because Find changes nothing itself; it just returns a pointer that could be
  // used to edit.
  return const_cast<JsonValue*>(this)->Find(key) != nullptr;
}

JsonValue* JsonValue::Find(std::string_view key) {
  if (Object* o = std::get_if<Object>(&_data)) {
    for (JsonMember& m : *o)
      if (m.key == key) return &m.value;
  }
  return nullptr;
}

const JsonValue::Array& JsonValue::Items() const {
  const Array* a = std::get_if<Array>(&_data);
  return a ? *a : kNoItems;
}

const JsonValue::Object& JsonValue::Members() const {
  const Object* o = std::get_if<Object>(&_data);
  return o ? *o : kNoMembers;
}

bool JsonValue::Set(std::string_view key, JsonValue value) {
  if (IsNull()) _data = Object{};
  Object* o = std::get_if<Object>(&_data);
  if (!o) {
    Log::Error(Cat("JsonValue::Set(\"", key, "\") on a ", to_string(Type()), "; only objects have members"));
    return false;
  }
  if (JsonValue* existing = Find(key)) {
    *existing = std::move(value);
  } else {
    // Growing the vector may move the members, so references from Get and pointers from Find do
    // not survive an insertion.
    o->push_back({std::string(key), std::move(value)});
  }
  return true;
}

bool JsonValue::Append(JsonValue value) {
  if (IsNull()) _data = Array{};
  Array* a = std::get_if<Array>(&_data);
  if (!a) {
    Log::Error(Cat("JsonValue::Append on a ", to_string(Type()), "; only arrays have elements"));
    return false;
  }
  a->push_back(std::move(value));
  return true;
}

// Types must match as well as values, so the int 1 differs from the double 1.0, and objects with
// the same members in another order differ.
bool operator==(const JsonValue& a, const JsonValue& b) { return a._data == b._data; }

}  // namespace platform

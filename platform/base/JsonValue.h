#pragma once
// A small owned JSON tree for data whose shape is only known at run time: the property bags of
// UI template components and dynamic payloads. Objects keep their members in text order, because
// templates are read top to bottom and written back the same way. Records with a known shape are
// read straight from the parser instead (see Json.h); this tree is for everything else.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

enum class JsonType { Null, Bool, Int, Double, String, Array, Object };

// The name of a JSON type for messages ("null", "bool", "int", ...).
const char* to_string(JsonType type);

struct JsonMember;

class JsonValue {
public:
  using Array = std::vector<JsonValue>;
  using Object = std::vector<JsonMember>;

  // A null value.
  JsonValue() = default;
  JsonValue(std::nullptr_t);
  // Holds the given scalar, string, array or object.
  JsonValue(bool value);
  // Integers are stored as int64; unsigned ones beyond its range keep their magnitude as a double.
  template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
  JsonValue(I value);
  JsonValue(double value);
  JsonValue(const char* value);
  JsonValue(std::string_view value);
  JsonValue(std::string value);
  JsonValue(Array items);
  JsonValue(Object members);

  // An empty array / an empty object.
  static JsonValue MakeArray();
  static JsonValue MakeObject();
  // A shared null value, returned by lookups that find nothing.
  static const JsonValue& Null();

  // What this holds; the Is* tests below check one type each.
  JsonType Type() const { return static_cast<JsonType>(_data.index()); }
  bool IsNull() const { return Type() == JsonType::Null; }
  bool IsBool() const { return Type() == JsonType::Bool; }
  bool IsInt() const { return Type() == JsonType::Int; }
  bool IsDouble() const { return Type() == JsonType::Double; }
  // True for an int or a double.
  bool IsNumber() const { return IsInt() || IsDouble(); }
  bool IsString() const { return Type() == JsonType::String; }
  bool IsArray() const { return Type() == JsonType::Array; }
  bool IsObject() const { return Type() == JsonType::Object; }

  // The bool, or `fallback` when this is not a bool.
  bool AsBool(bool fallback = false) const;
  // The integer (a double only when integral and in range), or `fallback`.
  int64_t AsInt64(int64_t fallback = 0) const;
  // As AsInt64, and `fallback` too when the value does not fit an int.
  int AsInt(int fallback = 0) const;
  // Any number as a double, or `fallback`.
  double AsDouble(double fallback = 0) const;
  // The string, or `fallback` when this is not a string.
  std::string AsString(std::string_view fallback = {}) const;
  // A view of the string (empty when not a string); valid while this value is unchanged.
  std::string_view StringView() const;

  // Elements of an array or members of an object; 0 for anything else.
  size_t Size() const;
  // The member `key` of an object (first one when repeated), or Null() when missing.
  const JsonValue& Get(std::string_view key) const;
  const JsonValue& operator[](std::string_view key) const { return Get(key); }
  // The element `index` of an array, or Null() when out of range or not an array.
  const JsonValue& At(size_t index) const;
  // True when this is an object with a member `key`.
  bool Contains(std::string_view key) const;
  // The member `key` for editing, or nullptr when missing or not an object.
  JsonValue* Find(std::string_view key);

  // The elements of an array in order (empty when not an array).
  const Array& Items() const;
  // The members of an object in text order (empty when not an object).
  const Object& Members() const;

  // Sets member `key` (replacing the first one of that name); a null value becomes an object first.
  // Returns false (and logs) when this is neither null nor an object.
  bool Set(std::string_view key, JsonValue value);
  // Appends an element; a null value becomes an array first. Returns false (and logs) otherwise.
  bool Append(JsonValue value);

  friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
  using Data = std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object>;
  template <class I>
  static Data Int64OrDouble(I value);
  bool GetInteger(int64_t& out) const;

  // The alternatives follow the order of JsonType.
  Data _data;
};

struct JsonMember {
  std::string key;
  JsonValue value;
  friend bool operator==(const JsonMember& a, const JsonMember& b) = default;
};

// Defined here, where JsonMember is complete, because they instantiate the variant's destructor.
inline JsonValue::JsonValue(std::nullptr_t) {}
inline JsonValue::JsonValue(bool value) : _data(value) {}
template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
JsonValue::JsonValue(I value) : _data(Int64OrDouble(value)) {}
template <class I>
JsonValue::Data JsonValue::Int64OrDouble(I value) {
  if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(int64_t)) {
    if (value > static_cast<uint64_t>(INT64_MAX)) return static_cast<double>(value);
  }
  return static_cast<int64_t>(value);
}
inline JsonValue::JsonValue(double value) : _data(value) {}
inline JsonValue::JsonValue(const char* value) : _data(std::string(value)) {}
inline JsonValue::JsonValue(std::string_view value) : _data(std::string(value)) {}
inline JsonValue::JsonValue(std::string value) : _data(std::move(value)) {}
inline JsonValue::JsonValue(Array items) : _data(std::move(items)) {}
inline JsonValue::JsonValue(Object members) : _data(std::move(members)) {}
inline JsonValue JsonValue::MakeArray() { return JsonValue(Array{}); }
inline JsonValue JsonValue::MakeObject() { return JsonValue(Object{}); }

}  // namespace platform

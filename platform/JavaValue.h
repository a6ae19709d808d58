#pragma once
// One value crossing the Java bridge: an argument to a Java method or what it returned.
// Only the types a JNI call can carry without marshalling objects: none (a void method),
// boolean, int, long, float, double and String.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform {

enum class JavaType { None, Bool, Int, Int64, Float, Double, String };

// Lower-case name of the type, for log lines ("int64", "string").
const char* to_string(JavaType type);

class JavaValue {
public:
  using Storage = std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string>;

  // None: what a void method (or an unknown one) returns.
  JavaValue() = default;
  JavaValue(bool v) : _value(v) {}
  // Integers up to int's width become Int; wider ones (and unsigned int) become Int64,
  // so a literal 5 is an int and a std::int64_t stays a long on the Java side.
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
  JavaValue(T v) {
    if constexpr (sizeof(T) < sizeof(int) || (sizeof(T) == sizeof(int) && std::is_signed_v<T>))
      _value = static_cast<int>(v);
    else
      _value = static_cast<std::int64_t>(v);
  }
  JavaValue(float v) : _value(v) {}
  JavaValue(double v) : _value(v) {}
  JavaValue(std::string v) : _value(std::move(v)) {}
  JavaValue(const char* v) : _value(std::string(v ? v : "")) {}
  JavaValue(std::string_view v) : _value(std::string(v)) {}

  // The type held.
  JavaType Type() const { return static_cast<JavaType>(_value.index()); }
  bool IsNone() const { return Type() == JavaType::None; }

  // The value when it has exactly this type, else `fallback`. No conversions: a JNI call
  // with the wrong signature fails on a phone, so the desktop must not hide the mistake.
  bool AsBool(bool fallback = false) const { return Get<bool>(fallback); }
  int AsInt(int fallback = 0) const { return Get<int>(fallback); }
  std::int64_t AsInt64(std::int64_t fallback = 0) const { return Get<std::int64_t>(fallback); }
  float AsFloat(float fallback = 0.0f) const { return Get<float>(fallback); }
  double AsDouble(double fallback = 0.0) const { return Get<double>(fallback); }
  std::string AsString(std::string fallback = {}) const { return Get<std::string>(std::move(fallback)); }

  // "none", "int 5", "string \"abc\"": for log lines and test failure messages.
  std::string ToDebugString() const;

  // The argument at `index`, or none when there are fewer arguments.
  static const JavaValue& At(const std::vector<JavaValue>& args, size_t index);

  const Storage& Raw() const { return _value; }
  friend bool operator==(const JavaValue& a, const JavaValue& b) { return a._value == b._value; }

private:
  template <class T>
  T Get(T fallback) const {
    if (const T* v = std::get_if<T>(&_value)) return *v;
    return fallback;
  }

  Storage _value;
};

// Arguments are the same variant as results.
using JavaArg = JavaValue;

// The Java type code of T (bool -> Bool, std::string -> String, ...).
template <class T>
constexpr JavaType JavaTypeOf() {
  if constexpr (std::is_same_v<T, bool>) return JavaType::Bool;
  else if constexpr (std::is_same_v<T, int>) return JavaType::Int;
  else if constexpr (std::is_same_v<T, std::int64_t>) return JavaType::Int64;
  else if constexpr (std::is_same_v<T, float>) return JavaType::Float;
  else if constexpr (std::is_same_v<T, double>) return JavaType::Double;
  else if constexpr (std::is_same_v<T, std::string>) return JavaType::String;
  else static_assert(sizeof(T) == 0, "not a Java bridge type");
}

// Reads a call result as T: `fallback` on none (silently: the method was void or unknown, which
// is logged where it happened) or on another type (logged as a warning naming `where`).
template <class T>
T JavaResultAs(const JavaValue& result, T fallback, std::string_view where);

}  // namespace platform

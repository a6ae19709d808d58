/*
 * Turns bridge values into log text and into checked C++ results. JavaResultAs compares the held
 * type with the requested one and uses the debug text to report a mismatch. All of this needs
 * JavaType to list its types in the order of Storage's alternatives, because Type() is a cast of
 * the variant index.
 */
#include "platform/JavaValue.h"

#include "platform/base/Log.h"

namespace platform {

const char* to_string(JavaType type) {
  switch (type) {
    case JavaType::None: return "none";
    case JavaType::Bool: return "bool";
    case JavaType::Int: return "int";
    case JavaType::Int64: return "int64";
    case JavaType::Float: return "float";
    case JavaType::Double: return "double";
    case JavaType::String: return "string";
  }
  return "?";
}

std::string JavaValue::ToDebugString() const {
  std::ostringstream out;
  out << to_string(Type());
  std::visit(
      [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // None has no value to print, so its type name stands alone.
        if constexpr (std::is_same_v<T, std::monostate>) {
        } else if constexpr (std::is_same_v<T, bool>) {
          out << (v ? " true" : " false");
        } else if constexpr (std::is_same_v<T, std::string>) {
          out << " \"" << v << '"';
        } else {
          out << ' ' << v;
        }
      },
      _value);
  return out.str();
}

const JavaValue& JavaValue::At(const std::vector<JavaValue>& args, size_t index) {
  // Static because a reference to it is returned and must outlive the call.
  static const JavaValue none;
  return index < args.size() ? args[index] : none;
}

template <class T>
T JavaResultAs(const JavaValue& result, T fallback, std::string_view where) {
  constexpr JavaType wanted = JavaTypeOf<T>();
  if (result.IsNone()) return fallback;
  if (result.Type() != wanted) {
    Log::Warning(Cat("JavaBridge: ", where, " returned ", result.ToDebugString(), " where ",
                     to_string(wanted), " was expected; using the fallback"));
    return fallback;
  }
  // Does not throw, since the check above proved that T is the alternative held.
  return std::get<T>(result.Raw());
}

// The template body is in this file, so a type used from other files needs an instantiation here
// or linking fails.
template bool JavaResultAs<bool>(const JavaValue&, bool, std::string_view);
template int JavaResultAs<int>(const JavaValue&, int, std::string_view);
template std::int64_t JavaResultAs<std::int64_t>(const JavaValue&, std::int64_t, std::string_view);
template float JavaResultAs<float>(const JavaValue&, float, std::string_view);
template double JavaResultAs<double>(const JavaValue&, double, std::string_view);
template std::string JavaResultAs<std::string>(const JavaValue&, std::string, std::string_view);

}  // namespace platform

#pragma once
// Concatenates values into one string: Cat("level ", 3, " done"). Text and characters go in as
// they are, numbers as an output stream writes them (bool as 1 or 0, floating point with six
// significant digits), anything else through its operator<< (its header brings <ostream>).
// It needs no <sstream>, so the many files that build messages stay quick to compile.

#include <charconv>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

namespace cat_detail {

void AppendFloating(std::string& out, double value);
void AppendPointer(std::string& out, const void* pointer);
void AppendStreamed(std::string& out, void (*write)(std::ostream&, const void*), const void* value);

template <class T>
void Append(std::string& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out += value ? '1' : '0';
  } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char>) {
    out += static_cast<char>(value);
  } else if constexpr (std::is_integral_v<T>) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  } else if constexpr (std::is_floating_point_v<T>) {
    AppendFloating(out, static_cast<double>(value));
  } else if constexpr (std::is_array_v<T>) {
    out += std::string_view(value);  // a literal or a char buffer, up to its terminator
  } else if constexpr (std::is_same_v<T, char*> || std::is_same_v<T, const char*>) {
    if (value) out += value;  // a null text writes nothing, as a stream does
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    out += std::string_view(value);
  } else if constexpr (std::is_pointer_v<T>) {
    AppendPointer(out, static_cast<const void*>(value));
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (std::is_convertible_v<T, std::underlying_type_t<T>>) {
      Append(out, static_cast<std::underlying_type_t<T>>(value));  // an unscoped enum prints its number
    } else {
      AppendStreamed(out, [](std::ostream& o, const void* v) { o << *static_cast<const T*>(v); }, &value);
    }
  } else {
    AppendStreamed(out, [](std::ostream& o, const void* v) { o << *static_cast<const T*>(v); }, &value);
  }
}

}  // namespace cat_detail

template <class... Args>
std::string Cat(const Args&... args) {
  std::string out;
  (cat_detail::Append(out, args), ...);
  return out;
}

}  // namespace platform

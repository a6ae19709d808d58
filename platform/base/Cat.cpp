#include "platform/base/Cat.h"

#include <sstream>

namespace platform::cat_detail {

void AppendFloating(std::string& out, double value) {
  // What a default stream writes: %g with six significant digits.
  char digits[32];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6).ptr);
}

void AppendPointer(std::string& out, const void* pointer) {
  std::ostringstream s;
  s << pointer;
  out += s.str();
}

void AppendStreamed(std::string& out, void (*write)(std::ostream&, const void*), const void* value) {
  std::ostringstream s;
  write(s, value);
  out += s.str();
}

}  // namespace platform::cat_detail

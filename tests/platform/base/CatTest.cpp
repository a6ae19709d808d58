/*
 * Compares Cat's text with what a default std::ostringstream produces for the same values. Each
 * row of one table pairs a Cat call with its expected text, mostly built by Streamed, so the
 * stream itself sets the number format.
 */
#include "platform/base/Cat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

using platform::Cat;

namespace {

// An unscoped enum converts to its integer, so kSecond comes out as 7. The scoped enum and the
// struct have no such conversion and rely on the operators below, which Cat has to find.
enum Plain { kFirst = 1, kSecond = 7 };
enum class Scoped { A, B };
std::ostream& operator<<(std::ostream& o, Scoped s) { return o << (s == Scoped::A ? "A" : "B"); }
struct Point {
  int x, y;
};
std::ostream& operator<<(std::ostream& o, const Point& p) { return o << '(' << p.x << ',' << p.y << ')'; }

// What Cat replaced: an output stream of every value in turn.
template <class... Args>
std::string Streamed(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

// Cat writes every kind of value exactly as a default output stream would.
TEST(CatTest, WritesEachKindOfValueAsAStreamWould) {
  // A stream may not be given a null char pointer, so the Streamed side of that row leaves it out;
  // Cat must write nothing for it.
  const char* none = nullptr;
  // The array is larger than its text, so output must stop at the terminator and not after 8
  // characters.
  const char buffer[8] = "buf";
  int local = 0;
  // Floating-point values follow the stream default of six significant digits, so 123456789.0
  // becomes 1.23457e+08.
  const std::string cases[][2] = {
      {Cat(0, -17, 2147483647), Streamed(0, -17, 2147483647)},
      {Cat(std::numeric_limits<std::int64_t>::min(), ' ', 18446744073709551615ull),
       Streamed(std::numeric_limits<std::int64_t>::min(), ' ', 18446744073709551615ull)},
      {Cat(true, false), Streamed(true, false)},
      {Cat('x', static_cast<signed char>('y'), static_cast<unsigned char>('z')),
       Streamed('x', static_cast<signed char>('y'), static_cast<unsigned char>('z'))},
      {Cat(0.1, " ", 1e20, " ", 123456789.0, " ", -0.0, " ", 3.0, " ", 2.5f, " ", 1e-7),
       Streamed(0.1, " ", 1e20, " ", 123456789.0, " ", -0.0, " ", 3.0, " ", 2.5f, " ", 1e-7)},
      {Cat(std::numeric_limits<double>::infinity(), std::nan("")),
       Streamed(std::numeric_limits<double>::infinity(), std::nan(""))},
      {Cat("literal", std::string("string"), std::string_view("view"), buffer, none, "|"),
       Streamed("literal", std::string("string"), std::string_view("view"), buffer, "|")},
      {Cat(kSecond, Scoped::B, Point{3, -4}), Streamed(kSecond, Scoped::B, Point{3, -4})},
      {Cat(&local), Streamed(static_cast<const void*>(&local))},
      {Cat(), ""},
  };
  for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

}  // namespace

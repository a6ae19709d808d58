#pragma once
// A plain calendar date and time (year, month, day, hour, minute, second, microseconds), with a
// note of which clock it was read from. Arithmetic and comparison use the calendar values as
// they stand, with no time-zone conversion: that is how the game compares stored stamps.
//
//   DateTime firstDay = GL_Time::Today();
//   double stamp = DateTime(2025, 1, 31).SecondsSince1970();   // 20119 * 86400

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Result.h"

enum class DateTimeKind : int {
  Unspecified = 0,
  Utc = 1,
  Local = 2,
};

class DateTime {
public:
  // 1970-01-01 00:00:00, Unspecified.
  DateTime() = default;
  // The given calendar values; they must form a real date and time (asserted).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  // The date and time `seconds` after 1970-01-01 00:00:00 (negative: before).
  static DateTime FromSeconds(double seconds, DateTimeKind kind = DateTimeKind::Unspecified);
  // Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" (a 'T' may stand for the space).
  static platform::Result<DateTime> Parse(std::string_view text, DateTimeKind kind = DateTimeKind::Local);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  DateTimeKind Kind() const { return _kind; }

  // 00:00:00 of the same day, same kind.
  DateTime Date() const;
  // This time moved by `seconds`, same kind.
  DateTime AddSeconds(double seconds) const;
  // Seconds from 1970-01-01 00:00:00 to this calendar value.
  double SecondsSince1970() const;
  // "YYYY-MM-DD HH:MM:SS".
  std::string ToString() const;

  // By calendar value; the kind is not compared.
  friend bool operator==(const DateTime& a, const DateTime& b) { return a._micros == b._micros; }
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a._micros <=> b._micros; }

private:
  struct Fields {
    int year, month, day, hour, minute, second;
  };
  Fields Split() const;

  std::int64_t _micros = 0;  // since 1970-01-01 00:00:00 of the calendar
  DateTimeKind _kind = DateTimeKind::Unspecified;
};

/*
 * Holds a moment as one signed count of microseconds since 1970 and works out calendar fields only
 * on request. The constructor turns fields into the count, with Parse checking text before it
 * calls it; Split goes the other way and serves the getters, Date and ToString. The kind is
 * carried along and never shifts the value.
 */
#include "save/DateTime.h"

#include <cassert>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/base/Log.h"

namespace {

using namespace std::chrono;

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
// A day is 86,400,000,000 microseconds, too many for 32 bits, so these factors are 64-bit and
// widen the products they enter.
constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;

// Knows month lengths and leap years: 2024-02-29 passes, 2025-02-29 does not.
bool IsRealDate(int year, int month, int day) {
  return year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(day)}}
      .ok();
}

bool IsRealTime(int hour, int minute, int second) {
  // Neither 24:00:00 nor a leap second 60 is accepted.
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// Reads exactly `width` digits at text[pos].
bool ReadNumber(std::string_view text, size_t pos, size_t width, int& out) {
  if (pos + width > text.size()) return false;
  // from_chars alone would accept a minus sign or stop early at a non-digit, so each character is
  // checked first.
  for (size_t i = pos; i < pos + width; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return std::from_chars(text.data() + pos, text.data() + pos + width, out).ec == std::errc{};
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : _kind(kind) {
  // The check disappears when NDEBUG is defined, so values from outside should come through Parse,
  // which returns an error instead.
  assert(IsRealDate(year, month, day) && IsRealTime(hour, minute, second));
  const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                      std::chrono::day{static_cast<unsigned>(day)}};
  _micros = static_cast<std::int64_t>(date.time_since_epoch().count()) * kMicrosPerDay +
            ((hour * 60 + minute) * 60 + second) * kMicrosPerSecond;
}

DateTime DateTime::FromSeconds(double seconds, DateTimeKind kind) {
  DateTime t;
  t._micros = static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(kMicrosPerSecond)));
  t._kind = kind;
  return t;
}

platform::Result<DateTime> DateTime::Parse(std::string_view text, DateTimeKind kind) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The order matters: the length is tested before text[4] and text[7] are read, and && stops at
  // the first failure.
  bool ok = ReadNumber(text, 0, 4, year) && text.size() >= 10 && text[4] == '-' && ReadNumber(text, 5, 2, month) &&
            text[7] == '-' && ReadNumber(text, 8, 2, day);
  // Only lengths 10, 16 and 19 get through; "2025-01-31 08:5" fails for its one-digit minute.
  if (ok && text.size() > 10) {
    ok = (text[10] == ' ' || text[10] == 'T') && ReadNumber(text, 11, 2, hour) && text.size() >= 16 &&
         text[13] == ':' && ReadNumber(text, 14, 2, minute);
    if (ok && text.size() > 16) ok = text.size() == 19 && text[16] == ':' && ReadNumber(text, 17, 2, second);
  }
  if (!ok || !IsRealDate(year, month, day) || !IsRealTime(hour, minute, second))
    return platform::Error{platform::Cat("'", text, "' is not a date and time (YYYY-MM-DD[ HH:MM[:SS]])")};
  return DateTime(year, month, day, hour, minute, second, kind);
}

DateTime::Fields DateTime::Split() const {
  // Floor division, so times before 1970 fall on the right day.
  std::int64_t days = _micros / kMicrosPerDay;
  std::int64_t rest = _micros % kMicrosPerDay;
  // Division truncates toward zero, so one second before 1970 gives day 0 and rest -1,000,000. The
  // step turns that into day -1 and 86,399 seconds: 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += kMicrosPerDay;
    --days;
  }
  const year_month_day ymd{sys_days{std::chrono::days{days}}};
  // Microseconds are cut off here. 45,296 seconds split into 12, 34 and 56.
  const auto secs = static_cast<int>(rest / kMicrosPerSecond);
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())), secs / 3600, secs / 60 % 60, secs % 60};
}

int DateTime::Year() const { return Split().year; }
int DateTime::Month() const { return Split().month; }
int DateTime::Day() const { return Split().day; }
int DateTime::Hour() const { return Split().hour; }
int DateTime::Minute() const { return Split().minute; }
int DateTime::Second() const { return Split().second; }

DateTime DateTime::Date() const {
  const Fields f = Split();
  return DateTime(f.year, f.month, f.day, 0, 0, 0, _kind);
}

DateTime DateTime::AddSeconds(double seconds) const {
  DateTime t = *this;
  // Only the offset is rounded to a microsecond; the stored count is added as an integer and loses
  // no precision.
  t._micros += static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(kMicrosPerSecond)));
  return t;
}

double DateTime::SecondsSince1970() const {
  return static_cast<double>(_micros) / static_cast<double>(kMicrosPerSecond);
}

// For years 0 to 9999 Parse can read this back, less the microseconds and the kind, which the text
// does not carry.
std::string DateTime::ToString() const {
  const Fields f = Split();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute, f.second);
  return buf;
}

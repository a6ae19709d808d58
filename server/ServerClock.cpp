/*
 * Gives the time in Unix seconds, real or fixed, and names the calendar day it falls on at the
 * configured UTC offset.
 */
#include "server/ServerClock.h"

#include <chrono>
#include <cstdio>

namespace iq_server {

std::int64_t ServerClock::Now() const {
  // Zero means that no time is fixed.
  if (std::int64_t fixed = _fixed.load()) return fixed;
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string ServerClock::DayKey(std::int64_t seconds) const {
  using namespace std::chrono;
  // The offset is added before rounding down, so days change at local midnight: with an offset of
  // 28800, second 57600 becomes 86400 and gives "19700102".
  const sys_days day = floor<days>(sys_seconds(std::chrono::seconds(seconds + _utcOffset)));
  const year_month_day ymd(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return text;
}

}  // namespace iq_server

/*
 * Turns the shared wall clock into calendar values and into seconds since the epoch. Local time is
 * made by adding the zone offset to the UTC seconds before they are split into a date and a time,
 * so Today cuts at local midnight. An override swaps the clock's source for one driven by the
 * engine's real time.
 */
#include "save/GL_Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/WallClock.h"
#include "platform/Time.h"

double GL_Time::CalculateSeconds(const DateTime& time) const {
  return time.SecondsSince1970() - _initialTime.SecondsSince1970();
}

double GL_Time::CalculateSeconds(DateTimeKind kind) const { return CalculateSeconds(Now(kind)); }

DateTime GL_Time::Now(DateTimeKind kind) {
  const double utc = WallClock::NowSeconds();
  if (kind == DateTimeKind::Utc) return DateTime::FromSeconds(utc, DateTimeKind::Utc);
  const double offset = static_cast<double>(WallClock::UtcOffset().count());
  return DateTime::FromSeconds(utc + offset, DateTimeKind::Local);
}

DateTime GL_Time::Today() { return Now(DateTimeKind::Local).Date(); }

void GL_Time::SetClockOverride(const DateTime& localNow, int utcOffsetSeconds) {
  using namespace std::chrono;
  // Local time less the offset is UTC: 08:00 with an offset of 28800 starts the clock at 00:00
  // UTC.
  const auto micros = llround((localNow.SecondsSince1970() - utcOffsetSeconds) * 1e6);
  const WallClock::TimePoint start{duration_cast<WallClock::Duration>(microseconds{micros})};
  const double startRealTime = platform::Time::RealTime();
  // The start values are captured by copy because the source outlives this call.
  WallClock::SetSource([start, startRealTime] {
    // An engine reset (tests) restarts real time; until it catches up the clock stands at its start.
    const double ran = std::max(0.0, platform::Time::RealTime() - startRealTime);
    return start + duration_cast<WallClock::Duration>(duration<double>(ran));
  });
  WallClock::SetUtcOffset(seconds{utcOffsetSeconds});
}

void GL_Time::ClearClockOverride() { WallClock::SetSource(nullptr); }

void GL_Time::Advance(double seconds) {
  using namespace std::chrono;
  WallClock::Advance(duration_cast<WallClock::Duration>(microseconds{llround(seconds * 1e6)}));
}

/*
 * Answers each time query from one shared state, adding the skew to the source's reading;
 * NowSeconds and UtcOffset go through Now, so they follow a replaced or advanced clock too.
 */
#include "core/WallClock.h"

#include <ctime>

WallClock::State& WallClock::Get() {
  // Built on first use, so a call made during static initialisation finds it ready.
  static State state;
  return state;
}

WallClock::TimePoint WallClock::Now() {
  const State& s = Get();
  return (s.source ? s.source() : std::chrono::system_clock::now()) + s.skew;
}

double WallClock::NowSeconds() {
  return std::chrono::duration<double>(Now().time_since_epoch()).count();
}

void WallClock::SetSource(std::function<TimePoint()> source) {
  State& s = Get();
  if (!source) s.utcOffset.reset();
  s.source = std::move(source);
  s.skew = Duration{};
}

void WallClock::Advance(Duration by) { Get().skew += by; }

void WallClock::SetUtcOffset(std::optional<std::chrono::seconds> offset) { Get().utcOffset = offset; }

std::chrono::seconds WallClock::UtcOffset() {
  const State& s = Get();
  if (s.utcOffset) return *s.utcOffset;
  // The zone's offset can change (summer time), so it is taken at the clock's current instant.
  const std::time_t now = std::chrono::system_clock::to_time_t(Now());
  std::tm local{};
  // When the conversion fails, local time falls back to UTC.
  if (!localtime_r(&now, &local)) return std::chrono::seconds{0};
  return std::chrono::seconds{local.tm_gmtoff};
}

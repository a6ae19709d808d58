#include "core/WallClock.h"

std::function<WallClock::TimePoint()>& WallClock::Source() {
  static std::function<TimePoint()> source;
  return source;
}

WallClock::TimePoint WallClock::Now() {
  auto& source = Source();
  return source ? source() : std::chrono::system_clock::now();
}

double WallClock::NowSeconds() {
  return std::chrono::duration<double>(Now().time_since_epoch()).count();
}

void WallClock::SetSource(std::function<TimePoint()> source) { Source() = std::move(source); }

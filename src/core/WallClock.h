#pragma once
// The wall clock that global countdowns measure against, so time spent in the background
// counts. The system clock by default; tests and scripted runs put their own source in.

#include <chrono>
#include <functional>

struct WallClock {
  using TimePoint = std::chrono::system_clock::time_point;

  // The current wall-clock time from the source in use.
  static TimePoint Now();
  // Seconds since 1970-01-01 00:00:00 (no time-zone conversion).
  static double NowSeconds();
  // Replaces the source; a null function restores the system clock.
  static void SetSource(std::function<TimePoint()> source);

private:
  static std::function<TimePoint()>& Source();
};

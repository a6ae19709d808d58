#pragma once
// The one wall clock of the game: global countdowns (Timer) and the game clock (GL_Time) both
// read it, so time spent in the background counts and a test or scripted run that sets or
// advances it moves every clock-based rule at once. The system clock and the system's time zone
// by default.

#include <chrono>
#include <functional>
#include <optional>

struct WallClock {
  using TimePoint = std::chrono::system_clock::time_point;
  using Duration = std::chrono::system_clock::duration;

  // The current wall-clock instant: the source in use, moved by every Advance since it was set.
  static TimePoint Now();
  // Seconds since 1970-01-01 00:00:00 UTC (Unix time) of Now().
  static double NowSeconds();
  // Replaces the source and forgets earlier Advance calls. A null function restores the system
  // clock and the system's time zone.
  static void SetSource(std::function<TimePoint()> source);
  // Moves the clock in use by `by` (negative sets it back).
  static void Advance(Duration by);

  // Fixes the local time zone: local time = UTC + `offset`. Nullopt follows the system's zone.
  static void SetUtcOffset(std::optional<std::chrono::seconds> offset);
  // The offset of local time from UTC at Now(): the fixed one, else the system zone's.
  static std::chrono::seconds UtcOffset();

private:
  struct State {
    std::function<TimePoint()> source;
    Duration skew{};
    std::optional<std::chrono::seconds> utcOffset;
  };
  static State& Get();
};

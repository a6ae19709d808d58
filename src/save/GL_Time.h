#pragma once
// The game's time scale: seconds counted from an epoch (1970-01-01 00:00, set at boot), taken as
// plain calendar values with no time-zone conversion, so stamps stored in the save record compare
// across runs. Every caller asks for local time, which is Unix time plus the zone offset.
//
// The clock behind it is WallClock, the same one global countdowns use. Tests and scripted runs
// set it (SetClockOverride) and move it (Advance); everything clock-based follows. A set clock
// runs with the frames' real time, so a headless run with a fixed step sees the same times on
// every run, and countdowns still end.
//
//   double now = GL_Time::instance().CalculateSeconds(DateTimeKind::Local);
//   GL_Time::SetClockOverride(DateTime(2024, 12, 31, 23, 59, 50));   // tests: local time, UTC+0
//   GL_Time::Advance(20);                                            // now 2025-01-01 00:00:10

#include "core/Singleton.h"
#include "save/DateTime.h"

class GL_Time : public Singleton<GL_Time> {
public:
  // [SECTION] Epoch and game seconds

  // The epoch; 1970-01-01 00:00:00 until boot sets it (to the same value).
  const DateTime& InitialTime() const { return _initialTime; }
  void SetInitialTime(const DateTime& epoch) { _initialTime = epoch; }

  // `time` minus the epoch in seconds, both as plain calendar values.
  double CalculateSeconds(const DateTime& time) const;
  // The current time minus the epoch in seconds: the UTC clock for Utc, the local clock otherwise.
  double CalculateSeconds(DateTimeKind kind) const;

  // [SECTION] Clock

  // The current date and time on the UTC clock (Utc) or the local clock (anything else).
  static DateTime Now(DateTimeKind kind = DateTimeKind::Local);
  // 00:00 of today's local date.
  static DateTime Today();

  // Sets the clock to the local time `localNow` in a zone `utcOffsetSeconds` east of UTC; from
  // then on it moves only with the engine's real (frame) time and by Advance.
  static void SetClockOverride(const DateTime& localNow, int utcOffsetSeconds = 0);
  // Back to the system clock and the system's time zone.
  static void ClearClockOverride();
  // Moves the clock by `seconds` (negative sets it back), overridden or not.
  static void Advance(double seconds);

private:
  DateTime _initialTime;
};

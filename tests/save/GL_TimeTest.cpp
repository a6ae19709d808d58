/*
 * Checks that GL_Time and WallClock read one clock that can be set. SaveFixture sets that clock
 * before each test; the tests then replace it, advance it or drop it, and read it back through
 * both classes. GL_Time counts in local or UTC seconds, while WallClock matches the UTC count.
 */
#include "save/GL_Time.h"

#include <gtest/gtest.h>

#include "SaveFixture.h"
#include "core/WallClock.h"

namespace savetest {
namespace {

using GL_TimeTest = SaveFixture;

TEST_F(GL_TimeTest, SecondsCountFromTheEpochAsPlainCalendarValues) {
  GL_Time& time = GL_Time::instance();
  time.SetInitialTime(DateTime(1970, 1, 1));
  EXPECT_EQ(time.CalculateSeconds(DateTime(1970, 1, 2)), 86400);
  // No zone conversion: a local and a UTC value with the same calendar reading count the same.
  EXPECT_EQ(time.CalculateSeconds(DateTime(2025, 1, 1, 8, 0, 0, DateTimeKind::Local)),
            time.CalculateSeconds(DateTime(2025, 1, 1, 8, 0, 0, DateTimeKind::Utc)));
  // A new starting date changes what later counts are measured from. A date before it gives a
  // negative count, here one day or -86400.
  time.SetInitialTime(DateTime(2025, 1, 1));
  EXPECT_EQ(time.CalculateSeconds(DateTime(2024, 12, 31)), -86400);
}

TEST_F(GL_TimeTest, LocalSecondsAreUnixTimePlusTheZoneOffset) {
  GL_Time::SetClockOverride(DateTime(2025, 1, 1, 0, 0, 10), 8 * 3600);
  const GL_Time& time = GL_Time::instance();
  // 1735689610 is the local reading 2025-01-01 00:00:10 counted as if it were UTC. Taking off the
  // offset of 28800 seconds gives the real Unix time, 1735660810.
  EXPECT_EQ(time.CalculateSeconds(DateTimeKind::Local), 1735689610);
  EXPECT_EQ(time.CalculateSeconds(DateTimeKind::Utc), 1735689610 - 8 * 3600);
  EXPECT_EQ(WallClock::NowSeconds(), 1735689610 - 8 * 3600);
  EXPECT_EQ(GL_Time::Now(DateTimeKind::Utc).ToString(), "2024-12-31 16:00:10");
  // Today follows the local date, although in UTC it is still 31 December.
  EXPECT_EQ(GL_Time::Today().ToString(), "2025-01-01 00:00:00");
}

TEST_F(GL_TimeTest, OneClockMovesWithAdvanceAndWithFrames) {
  const double local = GL_Time::instance().CalculateSeconds(DateTimeKind::Local);
  const double wall = WallClock::NowSeconds();
  GL_Time::Advance(90.5);
  EXPECT_DOUBLE_EQ(GL_Time::instance().CalculateSeconds(DateTimeKind::Local), local + 90.5);
  EXPECT_DOUBLE_EQ(WallClock::NowSeconds(), wall + 90.5);
  Frames(40);  // one second of fixed frames
  EXPECT_NEAR(WallClock::NowSeconds(), wall + 91.5, 1e-3);
  // A negative step moves the clock back, here from 91.5 seconds ahead to 3508.5 behind.
  GL_Time::Advance(-3600);
  EXPECT_NEAR(GL_Time::instance().CalculateSeconds(DateTimeKind::Local), local + 91.5 - 3600, 1e-3);
}

TEST_F(GL_TimeTest, ClearingTheOverrideReturnsToTheSystemClock) {
  GL_Time::ClearClockOverride();
  const double system =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(WallClock::NowSeconds(), system, 60);
}

}  // namespace
}  // namespace savetest

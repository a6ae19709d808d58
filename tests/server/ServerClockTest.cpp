#include "server/ServerClock.h"

#include <gtest/gtest.h>

namespace iq_server {
namespace {

TEST(ServerClockTest, DaysTurnAtMidnightInThePlayersTimeZone) {
  const ServerClock china;
  const ServerClock utc(0);
  const struct {
    std::int64_t seconds;
    const char* china;
    const char* utc;
  } cases[] = {
      {1717171199, "20240531", "20240531"},  // 2024-05-31 15:59:59 UTC: a second before midnight in China
      {1717171200, "20240601", "20240531"},
      {1717257599, "20240601", "20240601"},  // 23:59:59 in China
      {1717257600, "20240602", "20240601"},  // midnight in China
      {1709222400, "20240301", "20240229"},  // a leap day in UTC
      {0, "19700101", "19700101"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(china.DayKey(c.seconds), c.china) << c.seconds;
    EXPECT_EQ(utc.DayKey(c.seconds), c.utc) << c.seconds;
  }
}

TEST(ServerClockTest, ASetClockStandsStillAndAdvancesOnlyWhenTold) {
  ServerClock clock;
  clock.Set(1000);
  EXPECT_EQ(clock.Now(), 1000);
  clock.Advance(86400);
  EXPECT_EQ(clock.Now(), 87400);
  clock.Set(0);
  EXPECT_GT(clock.Now(), 1700000000);
}

}  // namespace
}  // namespace iq_server

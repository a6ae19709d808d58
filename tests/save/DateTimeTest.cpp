#include "save/DateTime.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTime, CalendarValuesAndSecondsAgree) {
  struct Case {
    DateTime time;
    double seconds;
    const char* text;
  };
  const Case cases[] = {
      {DateTime(), 0, "1970-01-01 00:00:00"},
      {DateTime(1970, 1, 2), 86400, "1970-01-02 00:00:00"},
      {DateTime(2024, 2, 29, 23, 59, 59), 1709251199, "2024-02-29 23:59:59"},
      {DateTime(2025, 1, 1), 1735689600, "2025-01-01 00:00:00"},
      {DateTime(1969, 12, 31, 12), -43200, "1969-12-31 12:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.time.SecondsSince1970(), c.seconds) << c.text;
    EXPECT_EQ(c.time.ToString(), c.text);
    EXPECT_EQ(DateTime::FromSeconds(c.seconds).ToString(), c.text);
  }
}

TEST(DateTime, DateIsMidnightOfTheSameDayAndAddSecondsCrossesMonthAndYearEnds) {
  const DateTime t(2024, 12, 31, 23, 59, 50, DateTimeKind::Local);
  EXPECT_EQ(t.Date().ToString(), "2024-12-31 00:00:00");
  EXPECT_EQ(t.Date().Kind(), DateTimeKind::Local);
  const DateTime next = t.AddSeconds(15);
  EXPECT_EQ(next.ToString(), "2025-01-01 00:00:05");
  EXPECT_EQ(next.Year(), 2025);
  EXPECT_EQ(next.Month(), 1);
  EXPECT_EQ(next.Day(), 1);
  EXPECT_EQ(next.Second(), 5);
  EXPECT_EQ(DateTime(2025, 1, 31, 12).AddSeconds(12 * 3600).ToString(), "2025-02-01 00:00:00");
  EXPECT_LT(t, next);
  EXPECT_EQ(DateTime(2025, 1, 1, 0, 0, 0, DateTimeKind::Utc), DateTime(2025, 1, 1));
}

TEST(DateTime, ParseTakesDatesAndTimesAndRefusesAnythingElse) {
  struct Case {
    const char* text;
    const char* expected;  // null: refused
  };
  const Case cases[] = {
      {"2025-01-31", "2025-01-31 00:00:00"},
      {"2025-01-31 23:59", "2025-01-31 23:59:00"},
      {"2025-01-31T23:59:58", "2025-01-31 23:59:58"},
      {"2024-02-29 00:00:00", "2024-02-29 00:00:00"},
      {"2025-02-29", nullptr},
      {"2025-13-01", nullptr},
      {"2025-01-31 24:00", nullptr},
      {"2025-01-31 23:60", nullptr},
      {"2025-1-31", nullptr},
      {"2025-01-31 23", nullptr},
      {"2025-01-31 23:59:5", nullptr},
      {"2025-01-31 23:59:59Z", nullptr},
      {"", nullptr},
      {"tomorrow", nullptr},
  };
  for (const Case& c : cases) {
    platform::Result<DateTime> r = DateTime::Parse(c.text);
    if (!c.expected) {
      EXPECT_FALSE(r) << c.text;
      continue;
    }
    ASSERT_TRUE(r) << c.text << ": " << r.error();
    EXPECT_EQ(r->ToString(), c.expected);
    EXPECT_EQ(r->Kind(), DateTimeKind::Local);
  }
}

}  // namespace

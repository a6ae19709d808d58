#include "save/GL_DateMonitoring.h"

#include <gtest/gtest.h>

#include "SaveFixture.h"
#include "platform/base/Log.h"
#include "save/GL_PlayerPrefs.h"

namespace savetest {
namespace {

class GL_DateMonitoringTest : public SaveFixture {
protected:
  void SetUp() override {
    SaveFixture::SetUp();
    Monitor().SetNewDayHook([this] { ++newDays; });
  }
  static GL_DateMonitoring& Monitor() { return GL_DateMonitoring::instance(); }
  static const SDateArchiveInfo& Saved() { return *Core().ArchivedData()._dateArchiveInfo; }
  static std::string Text(const SDateArchiveInfo& d) {
    return platform::Cat(d._year, "-", d._month, "-", d._day, " x", d._loginTimes, " ", d._onlineSecond, "s");
  }
  int newDays = 0;
};

TEST_F(GL_DateMonitoringTest, BootWithoutADateRecordTracksTodayAsANewDay) {
  Monitor().Init();
  EXPECT_EQ(Text(Saved()), "2025-3-4 x1 0s");
  EXPECT_TRUE(Monitor().IsNewDay());
  EXPECT_TRUE(Core().IsSave());
  EXPECT_EQ(newDays, 0);  // only a change seen during play starts the sign-in's day
}

TEST_F(GL_DateMonitoringTest, InitRenewsAnEarlierDateAndCountsAStartOnTheSameDay) {
  struct Case {
    SDateArchiveInfo saved;
    const char* expected;
    bool newDay;
  };
  const Case cases[] = {
      {{2025, 3, 4, 2, 40}, "2025-3-4 x3 40s", false},
      {{2025, 3, 3, 5, 40}, "2025-3-4 x1 0s", true},
      {{2025, 3, 5, 1, 0}, "2025-3-5 x2 0s", false},  // a date ahead of the clock is kept
      {{0, 0, 0, 0, 0}, "2025-3-4 x1 0s", true},      // a zero-valued record read back from text
  };
  for (const Case& c : cases) {
    NewRun();
    Core().ArchivedData()._dateArchiveInfo = c.saved;
    Monitor().Init();
    EXPECT_EQ(Text(Saved()), c.expected);
    EXPECT_EQ(Text(*Monitor().DateArchiveInfo()), c.expected);
    EXPECT_EQ(Monitor().IsNewDay(), c.newDay) << c.expected;
    EXPECT_TRUE(Core().IsSave());
  }
}

TEST_F(GL_DateMonitoringTest, DayChangesAcrossMonthAndYearEndsButNotWhenTheClockIsSetBack) {
  struct Case {
    DateTime tracked, now;
    bool newDay;
  };
  const Case cases[] = {
      {DateTime(2024, 12, 31, 23, 59, 59), DateTime(2025, 1, 1, 0, 0, 0), true},
      {DateTime(2025, 1, 31, 23, 0, 0), DateTime(2025, 2, 1, 0, 0, 1), true},
      {DateTime(2024, 2, 28, 12, 0, 0), DateTime(2024, 2, 29, 0, 0, 0), true},
      {DateTime(2025, 3, 4, 0, 0, 0), DateTime(2025, 3, 4, 23, 59, 59), false},
      {DateTime(2025, 3, 5, 9, 0, 0), DateTime(2025, 3, 4, 9, 0, 0), false},  // set back a day
      {DateTime(2025, 3, 5, 9, 0, 0), DateTime(2024, 3, 6, 9, 0, 0), false},  // a year back, later day
      {DateTime(2025, 1, 5, 9, 0, 0), DateTime(2024, 2, 6, 9, 0, 0), false},  // a year back, later month
  };
  for (const Case& c : cases) {
    NewRun();
    newDays = 0;
    Monitor().SetNewDayHook([this] { ++newDays; });
    GL_Time::SetClockOverride(c.tracked);
    Monitor().Init();
    Monitor().CheckNewDay();  // the boot's pending day, if any, is not counted below
    newDays = 0;
    Core().RealSaveData();
    GL_Time::SetClockOverride(c.now);
    EXPECT_EQ(Monitor().CheckData(), c.newDay) << c.now.ToString();
    Monitor().DoUpdate();
    EXPECT_EQ(newDays, c.newDay ? 1 : 0) << c.now.ToString();
    EXPECT_EQ(Core().IsSave(), c.newDay) << c.now.ToString();
    const DateTime expected = c.newDay ? c.now : c.tracked;
    EXPECT_EQ(Text(Saved()), platform::Cat(expected.Year(), "-", expected.Month(), "-", expected.Day(), " x1 0s"));
    EXPECT_FALSE(Monitor().IsNewDay());
  }
}

TEST_F(GL_DateMonitoringTest, CrossingMidnightTwiceWhileInTheMainScreenStartsTwoNewDays) {
  GL_Time::SetClockOverride(DateTime(2025, 1, 31, 23, 59, 58));
  Monitor().Init();
  for (int i = 0; i < 3; ++i) Monitor().DoUpdate();
  EXPECT_EQ(newDays, 0);
  GL_Time::Advance(4);
  for (int i = 0; i < 3; ++i) Monitor().DoUpdate();
  EXPECT_EQ(newDays, 1);
  EXPECT_EQ(Text(Saved()), "2025-2-1 x1 0s");
  GL_Time::Advance(86400);
  Monitor().DoUpdate();
  Monitor().DoUpdate();
  EXPECT_EQ(newDays, 2);
  EXPECT_EQ(Text(Saved()), "2025-2-2 x1 0s");
}

TEST_F(GL_DateMonitoringTest, ALoadedRecordKeepsItsOwnDateUntilTheNextDayChange) {
  // Boot order: the monitor starts on the default record, then the stored record replaces it.
  GL_PlayerPrefs::SetString(EPrefsKey::CoreData,
                            R"({"_dateArchiveInfo":{"_year":2025,"_month":3,"_day":1,"_loginTimes":4}})");
  Monitor().Init();
  Core().LoadArchivedData();
  EXPECT_EQ(Text(Saved()), "2025-3-1 x4 0s");
  GL_Time::Advance(9 * 3600);  // 2025-03-05 00:30
  Monitor().DoUpdate();
  EXPECT_EQ(Text(Saved()), "2025-3-5 x1 0s");
  EXPECT_EQ(newDays, 1);
}

}  // namespace
}  // namespace savetest

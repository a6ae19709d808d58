/*
 * Runs ID numbers through Validate and birth dates through IsAdult, both against one fixed day so
 * that ages never depend on the real date. Validate returns an outcome with a text: region, birth
 * date and sex for an accepted number, a short reason for a refused one, and nothing when the
 * format is wrong.
 */
#include "screens/Agreement/ResidentIdCheck.h"

#include <gtest/gtest.h>

#include "platform/base/Log.h"

using SUIFW::Diplomats::Agreement::ResidentIdCheck;
using Outcome = ResidentIdCheck::Outcome;

namespace {

// Eighteen years before this day is 2006-06-01, the latest birth date that counts as adult.
const DateTime kToday(2024, 6, 1);

TEST(ResidentIdCheckTest, EachNumberGetsItsOutcomeAndText) {
  struct Case {
    const char* what;
    const char* number;
    Outcome outcome;
    const char* text;
  };
  // The birthday and region rows carry correct check digits, so only the named fault can refuse
  // them. For 990101200001011236 the weighted sum is 193, remainder 6, digit 6. An odd 17th digit
  // means male and an even one female.
  const Case cases[] = {
      {"an adult", "440301200001311232", Outcome::Adult, "广东,2000-1-31,男"},
      {"18 today", "110101200606011235", Outcome::Adult, "北京,2006-6-1,男"},
      {"18 tomorrow", "110101200606021230", Outcome::Minor, "北京,2006-6-2,男"},
      {"an even 17th digit", "440301199912310024", Outcome::Adult, "广东,1999-12-31,女"},
      {"a check character x", "11010120060601003x", Outcome::Adult, "北京,2006-6-1,男"},
      {"the same written X", "11010120060601003X", Outcome::Adult, "北京,2006-6-1,男"},
      {"a wrong check digit", "440301200001311233", Outcome::CheckDigit, "非法证号"},
      {"29 February of a common year", "440301199002291231", Outcome::Birthday, "非法生日"},
      {"31 February", "440301200002311234", Outcome::Birthday, "非法生日"},
      {"born in the future", "110101300001011230", Outcome::Birthday, "非法生日"},
      {"no such region", "990101200001011236", Outcome::Region, "非法地区"},
      {"a letter", "44030120000131123a", Outcome::Format, ""},
      {"a space", "4403012000 1311232", Outcome::Format, ""},
      {"17 characters", "44030120000131123", Outcome::Format, ""},
      {"19 characters", "4403012000013112320", Outcome::Format, ""},
      {"nothing", "", Outcome::Format, ""},
  };
  platform::Log::Capture quiet;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResidentIdCheck::Result r = ResidentIdCheck::Validate(c.number, kToday);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.text, c.text);
  }
}

TEST(ResidentIdCheckTest, AgeCountsTheBirthdayOfTheEighteenthYear) {
  struct Case {
    int year, month, day;
    bool adult;
  };
  // The rows differ from the limit first by year, then by month, then by day. In the last row the
  // birthday is still to come this year, but at 73 that no longer matters.
  const Case cases[] = {
      {2005, 12, 31, true},  {2007, 1, 1, false},  {2006, 5, 31, true}, {2006, 7, 1, false},
      {2006, 6, 1, true},    {2006, 6, 2, false},  {1950, 6, 2, true},
  };
  platform::Log::Capture quiet;
  for (const Case& c : cases)
    EXPECT_EQ(ResidentIdCheck::IsAdult(c.year, c.month, c.day, kToday), c.adult)
        << c.year << "-" << c.month << "-" << c.day;
}

}  // namespace

#include "save/ArchivedData_Character.h"

#include <gtest/gtest.h>

#include "tables/JsonHelper.h"

namespace {

// The stored text of a new record: every field in order, absent nested records as zero objects.
constexpr const char* kDefaultRecord =
    R"({"_isAudio":true,"_isAudioBGM":true,"_languageIndex":0,"_gameNumber":0,"_isRateUs":-1,"tipsCount":3,)"
    R"("_levelIndex":1,"_dialogTimes":0,"_settlementRewardIndex":1,"_adECPM":0,"_appVersion":"","_appFirstDate":0,)"
    R"("_userSecret":"","_weChatInfo":{"_name":"","_icon":"","_invitationCode":"","_invitationUrl":""},)"
    R"("_guideArchiveInfo":{"_list":[]},)"
    R"("_newbieSignArchiveInfo":{"_state":0,"_curDay":0,"_everyDayInfo":[],"_playadNumber":0,"_adCooldown":0},)"
    R"("_curLevelIndex":0,"_worldValue":0,"_levelValue":0,)"
    R"("_dateArchiveInfo":{"_year":0,"_month":0,"_day":0,"_loginTimes":0,"_onlineSecond":0},)"
    R"("ActivitySignDay":0,"checker":0,"_videoRedpackNextGetTime":[],"_nowRewardCount":0,"_answerCount":0,)"
    R"("_antiTime":0,"anti":false,"_nonage":false,"_antiDay":0})";

TEST(ArchivedData_Character, NewRecordTextIsExact) {
  EXPECT_EQ(JsonHelper::ToJson(ArchivedData_Character{}), kDefaultRecord);
}

TEST(ArchivedData_Character, FilledRecordRoundTripsByteForByte) {
  ArchivedData_Character r;
  r._languageIndex = 1;
  r._adECPM = 45.5f;
  r._appVersion = "1.0.1";
  r._appFirstDate = 1741046400;
  r._userSecret = "tok\"en";
  r._weChatInfo = SWeChatArchiveInfo{"小明", "https://x/y.png", "AB12", "https://x/i"};
  r._guideArchiveInfo = SGuideArchiveInfo{{SGuideFinishInfo{1, {3, 1, 2}}, SGuideFinishInfo{2, {}}}};
  r._newbieSignArchiveInfo = SNewbieSignArchiveInfo{5, 2, {1, 2, 0}, 1, 1741050000.25};
  r._dateArchiveInfo = SDateArchiveInfo{2025, 3, 4, 2, 0};
  r._videoRedpackNextGetTime = {1741046400.5, 0};
  r.anti = true;
  const std::string text = JsonHelper::ToJson(r);
  EXPECT_EQ(JsonHelper::ToJson(JsonHelper::FromJson<ArchivedData_Character>(text)), text);
}

TEST(ArchivedData_Character, OldRecordKeepsDefaultsForMissingFieldsAndIgnoresUnknownOnes) {
  const ArchivedData_Character r = JsonHelper::FromJson<ArchivedData_Character>(
      R"({"_levelIndex":7,"tipsCount":0,"_retired":123,"_dateArchiveInfo":{"_year":2024,"_day":9}})");
  EXPECT_EQ(r._levelIndex, 7);
  EXPECT_EQ(r.tipsCount, 0);
  EXPECT_TRUE(r._isAudio);
  EXPECT_EQ(r._isRateUs, -1);
  EXPECT_EQ(r._settlementRewardIndex, 1);
  ASSERT_TRUE(r._dateArchiveInfo);
  EXPECT_EQ(r._dateArchiveInfo->_year, 2024);
  EXPECT_EQ(r._dateArchiveInfo->_month, 0);
  EXPECT_EQ(r._dateArchiveInfo->_day, 9);
  EXPECT_FALSE(r._weChatInfo);
}

}  // namespace

#include "save/GL_CoreData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveFixture.h"
#include "core/GL_GameEvent.h"
#include "platform/base/Log.h"
#include "save/GL_PlayerPrefs.h"
#include "tables/JsonHelper.h"

using platform::Log;
using platform::LogLevel;

namespace savetest {
namespace {

class GL_CoreDataTest : public SaveFixture {
protected:
  // Runs `flushes` flushes and counts the ones that wrote the record: before each, the stored
  // text is replaced by a marker that only a write can remove.
  int CountWrites(int flushes) {
    int writes = 0;
    for (int i = 0; i < flushes; ++i) {
      GL_PlayerPrefs::SetString(EPrefsKey::CoreData, "marker");
      Core().RealSaveData();
      if (GL_PlayerPrefs::GetString(EPrefsKey::CoreData) != "marker") ++writes;
    }
    return writes;
  }
  // Languages delivered by the bus since Listen().
  void Listen() {
    GL_GameEvent::instance().RegisterEvent(
        EEventID::EID_ChangeLanguage, EventCallBack::Keyed(this, "lang", [this](EventParamPtr p) {
          auto one = std::dynamic_pointer_cast<EventParam<ELanguage>>(p);
          languages.push_back(one ? static_cast<int>(one->_param()) : -1);
        }));
  }
  std::vector<int> languages;
};

TEST_F(GL_CoreDataTest, FirstRunStampsTodaysMidnightAndTheAppVersion) {
  Core().LoadArchivedData();
  EXPECT_TRUE(Core()._isFirstGame);
  EXPECT_EQ(Core().ArchivedData()._appVersion, "1.0.1");  // the SDK's answer when it is absent
  // 2025-03-04 is day 20151 since 1970-01-01; the time of day (15:30) is dropped.
  EXPECT_EQ(Core().ArchivedData()._appFirstDate, 20151.0 * 86400);
  ASSERT_TRUE(GL_CoreData::_globalData);
  EXPECT_EQ(GL_CoreData::_globalData->MoneyNumber, 5);
  EXPECT_FALSE(Core().ArchivedData()._dateArchiveInfo);
}

TEST_F(GL_CoreDataTest, StoredRecordBecomesCurrentAndSetsItsLanguage) {
  GL_CoreData::SetAppVersionSource([] { return std::string("2.3.4"); });
  struct Case {
    const char* storedVersion;
    const char* expectedVersion;
  };
  for (const Case& c : {Case{"0.0.1", "2.3.4"}, Case{"1.9.0", "1.9.0"}, Case{"", ""}}) {
    NewRun();
    languages.clear();
    Listen();
    const std::string stored =
        std::string(R"({"_languageIndex":2,"_levelIndex":8,"_appVersion":")") + c.storedVersion + R"("})";
    GL_PlayerPrefs::SetString(EPrefsKey::CoreData, stored);
    Core().LoadArchivedData();
    EXPECT_FALSE(Core()._isFirstGame);
    EXPECT_EQ(Core().ArchivedData()._levelIndex, 8);
    EXPECT_EQ(Core().ArchivedData()._appVersion, c.expectedVersion) << c.storedVersion;
    EXPECT_EQ(Core().ArchivedData()._appFirstDate, 0);
    EXPECT_EQ(Core().Language(), ELanguage::HK);
    EXPECT_TRUE(Core().IsSave());
    Frames(1);
    EXPECT_EQ(languages, std::vector<int>{2});
  }
}

TEST_F(GL_CoreDataTest, StoredRecordWithoutNestedRecordsReadsBackWithZeroValuedOnes) {
  GL_PlayerPrefs::SetString(EPrefsKey::CoreData, R"({"_levelIndex":3})");
  Core().LoadArchivedData();
  const ArchivedData_Character& r = Core().ArchivedData();
  ASSERT_TRUE(r._dateArchiveInfo);
  EXPECT_EQ(JsonHelper::ToJson(*r._dateArchiveInfo),
            R"({"_year":0,"_month":0,"_day":0,"_loginTimes":0,"_onlineSecond":0})");
  EXPECT_TRUE(r._weChatInfo && r._guideArchiveInfo && r._newbieSignArchiveInfo);
}

TEST_F(GL_CoreDataTest, UnreadableStoredRecordIsKeptAsideAndTheGameStartsFresh) {
  for (const char* text : {"{\"_levelIndex\":", "[1,2]", "\"a string\"", "garbage"}) {
    NewRun();
    Store().DeleteAll();
    GL_PlayerPrefs::SetString(EPrefsKey::CoreData, text);
    Log::Capture capture;
    Core().LoadArchivedData();
    EXPECT_TRUE(Core()._isFirstGame) << text;
    EXPECT_EQ(Store().GetString(GL_CoreData::kBadRecordKey), text);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, GL_CoreData::kBadRecordKey)) << text;
    // The new record overwrites the unreadable one only once something marks it dirty.
    EXPECT_EQ(GL_PlayerPrefs::GetString(EPrefsKey::CoreData), text);
  }
}

TEST_F(GL_CoreDataTest, EachUnreadableRecordIsKeptUnderItsOwnKeyNeverOverwritingOne) {
  // Two bad starts in a row: the first record (the real progress) must survive the second.
  const std::vector<std::string> bad = {R"({"_levelIndex":41,)", R"({"_levelIndex":2,)", "[1]"};
  auto start = [&](const std::string& text) {
    NewRun();
    GL_PlayerPrefs::SetString(EPrefsKey::CoreData, text);
    Log::Capture capture;
    Core().LoadArchivedData();
    EXPECT_TRUE(Core()._isFirstGame);
    return capture.Lines();
  };
  start(bad[0]);
  start(bad[1]);
  auto lines = start(bad[0]);  // seen again (closed before its first save): not kept twice
  EXPECT_EQ(Store().GetString(GL_CoreData::kBadRecordKey), bad[0]);
  EXPECT_EQ(Store().GetString("CoreData.bad.2"), bad[1]);
  EXPECT_FALSE(Store().HasKey("CoreData.bad.3"));
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().text.find("it is kept under 'CoreData.bad' since an earlier start"), std::string::npos)
      << lines.back().text;
  start(bad[2]);
  EXPECT_EQ(Store().GetString("CoreData.bad.3"), bad[2]);

  // Past the limit they are counted, and the kept ones stay as they are.
  for (int n = 4; n <= GL_CoreData::kMaxBadRecords; ++n) start(platform::Cat("{\"n\":", n));
  EXPECT_TRUE(Store().HasKey(GL_CoreData::BadRecordKey(GL_CoreData::kMaxBadRecords)));
  start("{\"one too many\"");
  start("{\"two too many\"");
  EXPECT_EQ(Store().GetInt(GL_CoreData::kBadRecordsDroppedKey), 2);
  EXPECT_EQ(Store().GetString(GL_CoreData::kBadRecordKey), bad[0]);
}

TEST_F(GL_CoreDataTest, AMemberOfTheWrongTypeIsLoggedAndTheRecordAsReadIsKept) {
  struct Case {
    const char* member;  // JSON text of one member
    const char* where;   // the path the log names
  };
  const Case cases[] = {
      {R"("_gameNumber":"7")", "save member _gameNumber: a string \"7\" where a whole number in range belongs"},
      {R"("_isAudio":"yes")", "save member _isAudio: a string \"yes\" where true or false belongs"},
      {R"("_appFirstDate":null)", "save member _appFirstDate: null where a number belongs"},
      {R"("_dateArchiveInfo":{"_year":2025,"_day":"4"})", "save member _dateArchiveInfo._day: a string \"4\""},
      {R"("_videoRedpackNextGetTime":[1,"x",3])", "save member _videoRedpackNextGetTime[1]: a string \"x\""},
      {R"("_weChatInfo":[])", "save member _weChatInfo: a list of 0 items where an object belongs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    NewRun();
    Store().DeleteAll();
    const std::string text = std::string(R"({"_levelIndex":8,)") + c.member + R"(,"_answerCount":30})";
    GL_PlayerPrefs::SetString(EPrefsKey::CoreData, text);
    Log::Capture capture;
    Core().LoadArchivedData();
    // The rest of the record is the player's progress and is used.
    EXPECT_FALSE(Core()._isFirstGame);
    EXPECT_EQ(Core().ArchivedData()._levelIndex, 8);
    EXPECT_EQ(Core().ArchivedData()._answerCount, 30);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.where));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "kept it under 'CoreData.bad'"));
    EXPECT_EQ(Store().GetString(GL_CoreData::kBadRecordKey), text);
  }
  // A record without such members keeps nothing aside and says nothing.
  NewRun();
  Store().DeleteAll();
  GL_PlayerPrefs::SetString(EPrefsKey::CoreData, R"({"_levelIndex":8,"_gameNumber":7,"unknown":"x"})");
  Log::Capture capture;
  Core().LoadArchivedData();
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
  EXPECT_FALSE(Store().HasKey(GL_CoreData::kBadRecordKey));
  EXPECT_EQ(Core().ArchivedData()._gameNumber, 7);
}

TEST_F(GL_CoreDataTest, ManyMarksBeforeAFlushWriteOnce) {
  Listen();
  Core().SetLanguage(ELanguage::EN);
  Core().SetLanguage(ELanguage::HK);
  Core().SetLanguage(ELanguage::CN);
  EXPECT_EQ(CountWrites(3), 1);
  Frames(1);
  EXPECT_EQ(languages, (std::vector<int>{1, 2, 0}));  // the bus delivers newest first
  // The write carries the final state.
  Core().SaveData();
  Core().RealSaveData();
  EXPECT_EQ(GL_PlayerPrefs::GetString(EPrefsKey::CoreData), JsonHelper::ToJson(Core().ArchivedData()));
  EXPECT_EQ(Core().ArchivedData()._languageIndex, 1);
}

TEST_F(GL_CoreDataTest, NothingIsWrittenWithoutAMark) {
  EXPECT_EQ(CountWrites(2), 0);
}

TEST_F(GL_CoreDataTest, SettersMarkDirtyExactlyAsDocumented) {
  struct Case {
    const char* name;
    void (*change)(GL_CoreData&);
    bool (*changed)(const GL_CoreData&);
    bool marks;
  };
  const Case cases[] = {
      {"TipsCount", [](GL_CoreData& c) { c.SetTipsCount(1); }, [](const GL_CoreData& c) { return c.TipsCount() == 1; },
       true},
      {"AntiTime", [](GL_CoreData& c) { c.SetAntiTime(60); },
       [](const GL_CoreData& c) { return c.AntiTime() == 60; }, true},
      {"Anti", [](GL_CoreData& c) { c.SetAnti(true); }, [](const GL_CoreData& c) { return c.Anti(); }, true},
      {"ActivitySignDay", [](GL_CoreData& c) { c.SetActivitySignDay(4); },
       [](const GL_CoreData& c) { return c.ActivitySignDay() == 4; }, true},
      {"AudioOn", [](GL_CoreData& c) { c.SetAudioOn(false); }, [](const GL_CoreData& c) { return !c.AudioOn(); },
       true},
      {"BGMAudioOn", [](GL_CoreData& c) { c.SetBGMAudioOn(false); },
       [](const GL_CoreData& c) { return !c.BGMAudioOn(); }, true},
      {"StartNewGame", [](GL_CoreData& c) { c.StartNewGame(); },
       [](const GL_CoreData& c) { return c.ArchivedData()._gameNumber == 1; }, true},
      {"ClearData_Character",
       [](GL_CoreData& c) {
         c.ArchivedData()._levelIndex = 9;
         c.ClearData_Character();
       },
       [](const GL_CoreData& c) { return c.ArchivedData()._levelIndex == 1; }, true},
      {"Nonage", [](GL_CoreData& c) { c.SetNonage(true); }, [](const GL_CoreData& c) { return c.Nonage(); }, false},
      {"NowRewardCount", [](GL_CoreData& c) { c.SetNowRewardCount(2); },
       [](const GL_CoreData& c) { return c.NowRewardCount() == 2; }, false},
      {"_adECPM", [](GL_CoreData& c) { c.Set_adECPM(12); }, [](const GL_CoreData& c) { return c._adECPM() == 12; },
       false},
      {"SetECPM", [](GL_CoreData& c) { c.SetECPM("4500"); }, [](const GL_CoreData& c) { return c._adECPM() == 45; },
       false},
      {"_adReqAdid", [](GL_CoreData& c) { c.Set_adReqAdid("r1"); },
       [](const GL_CoreData& c) { return c._adReqAdid() == "r1"; }, false},
  };
  for (const Case& c : cases) {
    NewRun();
    c.change(Core());
    EXPECT_TRUE(c.changed(Core())) << c.name;
    EXPECT_EQ(Core().IsSave(), c.marks) << c.name;
  }
}

TEST_F(GL_CoreDataTest, AudioSwitchesReachThePlayerBeforeTheMark) {
  std::vector<std::string> calls;
  Core().SetAudioPlaybackHooks(
      [&](bool on) { calls.push_back(std::string("effects:") + (on ? "on" : "off") + (Core().IsSave() ? "+" : "")); },
      [&](bool on) { calls.push_back(std::string("music:") + (on ? "on" : "off") + (Core().IsSave() ? "+" : "")); });
  Core().SetBGMAudioOn(false);
  Core().RealSaveData();
  Core().SetAudioOn(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"music:off", "effects:on"}));
}

TEST_F(GL_CoreDataTest, EcpmIsTheShownAdsValueOverAHundred) {
  struct Case {
    const char* text;
    float ecpm;
    bool isEcpm;
  };
  const Case cases[] = {
      {"4500", 45, true}, {"3000", 30, false}, {"3001", 30.01f, true}, {"abc", 0, false},
      {"", 0, false},     {" 3100 ", 31, true}, {"12abc", 0, false},    {"-500", -5, false},
  };
  for (const Case& c : cases) {
    Core().SetECPM(c.text);
    EXPECT_FLOAT_EQ(Core()._adECPM(), c.ecpm) << c.text;
    EXPECT_EQ(Core().IsEcpm(), c.isEcpm) << c.text;
  }
}

}  // namespace
}  // namespace savetest

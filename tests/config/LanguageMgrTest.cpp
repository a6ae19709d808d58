/*
 * Covers text lookup by id and language and the way the manager follows a language change.
 * LanguageMgr reads the text table when it is first made, so tests that need another table write
 * it before the first GetInstance. It takes its starting language from the save and later changes
 * from the event bus, whose queued events are delivered when a frame runs. A last test goes
 * through the shipped table instead of the fixture's small one.
 */
#include "config/LanguageMgr.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LocalizationFixture.h"
#include "platform/AssetLoader.h"
#include "platform/base/Log.h"
#include "tables/DataModuleManager.h"

using platform::Log;
using platform::LogLevel;

namespace configtest {
namespace {

class LanguageMgrTest : public LocalizationFixture {};

TEST_F(LanguageMgrTest, ShowTextPicksTheLanguageColumnAndTurnsEscapedLineBreaksIntoBreaks) {
  struct Case {
    const char* id;
    ELanguage language;
    std::optional<std::string> expected;
  };
  // Three results must be kept apart: an empty id gives no value, an unknown id gives the text
  // "null", and an empty cell or unknown language gives an empty string. In "Escaped" the English
  // cell holds a, two backslashes, n: the second backslash and the n become the break, and the
  // first backslash stays.
  const Case cases[] = {
      {"Common_Confirm", ELanguage::CN, "确定"},
      {"Common_Confirm", ELanguage::EN, "OK"},
      {"Main_Tip", ELanguage::CN, "第一行\n第二行"},
      {"Main_Tip", ELanguage::EN, "line 1\nline 2\n"},
      // Only a backslash directly followed by n is a break; other escapes stay as typed.
      {"Escaped", ELanguage::EN, "a\\\nb \\t\\"},
      {"Escaped", ELanguage::CN, "n\\"},
      {"Only_CN", ELanguage::EN, ""},
      {"Only_CN", ELanguage::HK, "只有繁體"},
      {"Only_CN", ELanguage::KO, ""},
      {"Only_CN", static_cast<ELanguage>(42), ""},
      {"Missing_Id", ELanguage::CN, "null"},
      {" Common_Confirm", ELanguage::CN, "null"},  // the widgets trim, the lookup does not
      {"", ELanguage::CN, std::nullopt},
  };
  LanguageMgr& mgr = LanguageMgr::GetInstance();
  for (const Case& c : cases) EXPECT_EQ(mgr.ShowText(c.id, c.language), c.expected) << c.id << " " << int(c.language);
}

TEST_F(LanguageMgrTest, EveryTextColumnIsReachableAndTheHiddenOnesAreNot) {
  // Each cell holds the name of its own column, so two swapped columns would show.
  TableTextData row;
  row.EN = "en", row.CN = "cn", row.HK = "hk", row.FR = "fr", row.DE = "de", row.IT = "it";
  row.JA = "ja", row.PT = "pt", row.ES = "es", row.KO = "ko", row.ETC = "etc", row.DESC = "desc";
  const std::pair<ELanguage, const char*> columns[] = {
      {ELanguage::EN, "en"}, {ELanguage::CN, "cn"}, {ELanguage::HK, "hk"}, {ELanguage::FR, "fr"},
      {ELanguage::DE, "de"}, {ELanguage::IT, "it"}, {ELanguage::JA, "ja"}, {ELanguage::PT, "pt"},
      {ELanguage::ES, "es"}, {ELanguage::KO, "ko"},
  };
  for (const auto& [language, cell] : columns) {
    const std::string* got = LanguageMgr::Column(row, language);
    ASSERT_NE(got, nullptr) << int(language);
    EXPECT_EQ(*got, cell);
  }
  // 10 is not one of the languages, and the answer is null even though ETC and DESC hold text in
  // this row.
  EXPECT_EQ(LanguageMgr::Column(row, static_cast<ELanguage>(10)), nullptr);
}

TEST_F(LanguageMgrTest, AMissingIdShowsNullAndSaysWhichIdIsMissing) {
  // DDebug writes nothing while this is off. The fixture puts the old value back in TearDown.
  AppSetting::isLog = true;
  Log::Capture capture;
  EXPECT_EQ(LanguageMgr::GetInstance().ShowText("Main_Nope"), "null");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'Main_Nope'"));
}

TEST_F(LanguageMgrTest, WithoutTextsEveryLookupIsNullAndLogged) {
  // Must come before the first GetInstance, as the empty table is reported while the manager is
  // made.
  _tables.Write("TableText", "{}");
  AppSetting::isLog = true;
  Log::Capture capture;
  LanguageMgr& mgr = LanguageMgr::GetInstance();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "多语言字典为空"));
  // Cleared so that the next check cannot be met by a line from an earlier step.
  capture.Clear();
  EXPECT_EQ(mgr.ShowText("Common_Confirm"), std::nullopt);
  EXPECT_TRUE(capture.Contains(LogLevel::Error,
                               "LanguageMgr/ShowText()/ Query is Null!  Parameter lauguageID: Common_Confirm"));
  capture.Clear();
  EXPECT_EQ(mgr.ShowText(""), std::nullopt);
  EXPECT_TRUE(capture.Lines().empty()) << "an empty id is answered before the table is asked";
}

TEST_F(LanguageMgrTest, BrokenTablesMakeLookupsNullInsteadOfThrowing) {
  _tables.Write("TableText", "not json");
  Log::Capture capture;
  LanguageMgr* mgr = nullptr;
  // The pointer is declared outside so that the manager can still be used after the check. Making
  // it must succeed even when the table cannot be read, and the lookups then have no value.
  EXPECT_NO_THROW(mgr = &LanguageMgr::GetInstance());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "TableText"));
  EXPECT_EQ(mgr->Table(), nullptr);
  EXPECT_EQ(mgr->ShowText("Common_Confirm"), std::nullopt);
}

// The game is Chinese: boot stores Chinese in the save, and the manager must answer in it.
TEST_F(LanguageMgrTest, AManagerMadeAfterBootAnswersInChinese) {
  // The language event is delivered before the manager exists, so the manager can learn of Chinese
  // only from the save.
  Boot();
  LanguageMgr& mgr = LanguageMgr::GetInstance();
  EXPECT_EQ(mgr.Language(), ELanguage::CN);
  EXPECT_EQ(mgr.ShowText("Common_Confirm"), "确定");
}

TEST_F(LanguageMgrTest, AManagerMadeBeforeBootFollowsItToChinese) {
  LanguageMgr& mgr = LanguageMgr::GetInstance();
  EXPECT_EQ(mgr.Language(), GL_CoreData::instance().Language()) << "starts on the save's language";
  // Here the manager already exists, so the change has to reach it through the event that the
  // frame inside Boot delivers.
  Boot();
  EXPECT_EQ(mgr.Language(), ELanguage::CN);
  EXPECT_EQ(mgr.ShowText("Common_Confirm"), "确定");
}

TEST_F(LanguageMgrTest, EachNewLanguageRefreshesTheFormsOnce) {
  Boot();
  int refreshes = 0;
  // The callback refers to the local counter, so it must not be called once the test has ended;
  // the fixture clears it in TearDown.
  LanguageMgr::SetFormsRefresh([&refreshes] { ++refreshes; });
  LanguageMgr& mgr = LanguageMgr::GetInstance();
  ChangeLanguage(ELanguage::CN);
  EXPECT_EQ(refreshes, 0) << "the language it already has";
  ChangeLanguage(ELanguage::EN);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(mgr.ShowText("Common_Confirm"), "OK");
  // Another payload on the language event says nothing about the language.
  GL_GameEvent::instance().SendEvent(EEventID::EID_ChangeLanguage, MakeEventParam(1), true);
  // Neither the number sent above nor this null may change the language or refresh the forms.
  GL_GameEvent::instance().SendEvent(EEventID::EID_ChangeLanguage, nullptr, true);
  EXPECT_EQ(mgr.Language(), ELanguage::EN);
  mgr.SetLanguage(ELanguage::JA);
  // One refresh from the change to English and one from this call; the two events without a
  // language added none.
  EXPECT_EQ(refreshes, 2) << "setting it directly refreshes as well";
}

// A callback left behind would run on freed memory: the sanitizer build reports it.
TEST_F(LanguageMgrTest, AManagerGoneBeforeTheBusLeavesNoCallbackBehind) {
  // This first manager is made only to be destroyed again, so that the language change below meets
  // the bus after one manager has gone.
  LanguageMgr::GetInstance();
  LanguageMgr::ResetInstanceForTests();
  LanguageMgr& mgr = LanguageMgr::GetInstance();
  int refreshes = 0;
  LanguageMgr::SetFormsRefresh([&refreshes] { ++refreshes; });
  // Picks a language other than the current one, since setting the same language again refreshes
  // nothing.
  ChangeLanguage(mgr.Language() == ELanguage::EN ? ELanguage::CN : ELanguage::EN);
  EXPECT_EQ(refreshes, 1) << "only the living manager took the change";
}

// The shipped table: every label a Chinese player sees exists in Chinese, without escapes left.
TEST(LanguageMgrContentTest, EveryShippedTextHasAChineseTextWithRealLineBreaks) {
  // There is no fixture here, so the test clears the singletons itself. Otherwise a table read by
  // an earlier test could be checked in place of the shipped one.
  SingletonRegistry::ResetAllForTests();
  platform::AssetLoader::SetRoot(IQ_ASSETS_DIR);
  const TableTextData::Dictionary& table = DataModuleManager::instance().TableTextData_Dictionary();
  ASSERT_FALSE(table.empty());
  int breaks = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    const TableTextData& row = table.RowAt(i);
    EXPECT_EQ(row.ID, table.KeyAt(i)) << "a row's key and its ID differ";
    std::string cn = LanguageMgr::ReplaceLineBreaks(row.CN);
    EXPECT_FALSE(cn.empty()) << row.ID;
    EXPECT_EQ(cn.find("\\n"), std::string::npos) << row.ID;
    // Adds 1 for a text with at least one break, however many it has, so `breaks` counts texts and
    // not breaks.
    breaks += cn.find('\n') != std::string::npos;
  }
  EXPECT_GT(breaks, 0) << "the multi-line texts lost their breaks";
  platform::AssetLoader::ResetForTests();
  // Drops the shipped table, so that later tests read their own.
  SingletonRegistry::ResetAllForTests();
}

}  // namespace
}  // namespace configtest

/*
 * Checks how DataModuleManager turns the JSON tables into dictionaries, and what it does when a
 * table is missing, malformed or damaged in single rows. A test first writes its tables through
 * TableAssets and then calls instance(), whose first call loads them; files changed afterwards
 * have no effect on that manager. The manager and the record caches outlive a test, so the fixture
 * resets the singletons around each one, and tests that loop over cases reset them in every round
 * too.
 */
#include "tables/DataModuleManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableAssets.h"
#include "config/AppSetting.h"
#include "config/BuildError.h"
#include "core/SingletonRegistry.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "tables/TableAnswerInfo_FaldineData.h"
#include "tables/TableFamilyData.h"
#include "tables/TableLevelOrderData.h"
#include "tables/TableReader.h"

using platform::Log;
using platform::LogLevel;

namespace tabletest {
namespace {

class DataModuleManagerTest : public ::testing::Test {
protected:
  void SetUp() override { SingletonRegistry::ResetAllForTests(); }
  void TearDown() override {
    SingletonRegistry::ResetAllForTests();
    // One test switches the build profile. Putting it back here also works when a failed ASSERT
    // left that test early.
    AppSetting::BuildApp = EBuildApp::Pelvane;
  }
  // The message of the BuildError that loading throws; empty (and a failure) when none is thrown.
  static std::string LoadError() {
    // Just BuildError is caught, so an exception of another type still fails the test.
    try {
      DataModuleManager::instance();
    } catch (const BuildError& e) {
      return e.what();
    }
    ADD_FAILURE() << "loading did not fail";
    return {};
  }
};

TEST_F(DataModuleManagerTest, RowsKeepTheirTextOrderAndAreFoundById) {
  // The ids stand as 3, 1, 2 in the text, so a dictionary that sorted its keys would be noticed.
  // Row 2 leaves out Path and the other rows leave out Volume: a row need not name every field.
  TableAssets assets({{"TableAudio", R"({"3":{"ID":3,"Path":"c"},"1":{"ID":1,"Path":"a"},"2":{"ID":2,"Volume":0.5}})"},
                      {"TableText", R"({"hello":{"ID":"hello","CN":"你好"},"bye":{"ID":"bye","EN":"bye"}})"}});
  const DataModuleManager& m = DataModuleManager::instance();
  EXPECT_EQ(m.TableAudioData_Dictionary().Keys(), (std::vector<int>{3, 1, 2}));
  // ASSERT ends the test here on null, before the next line dereferences the row.
  ASSERT_NE(m.TableAudioData_Dictionary().Find(2), nullptr);
  EXPECT_FLOAT_EQ(m.TableAudioData_Dictionary().Find(2)->Volume, 0.5f);
  EXPECT_EQ(m.TableTextData_Dictionary().Keys(), (std::vector<std::string>{"hello", "bye"}));
  EXPECT_EQ(m.TableTextData_Dictionary().Find("hello")->CN, "你好");
  // This test writes no TableGlobalVariable; the row comes from the tables TableAssets supplies by
  // itself.
  EXPECT_EQ(m.TableGlobalVariableData_Dictionary().Find(1)->CoinDrawMult, (std::vector<int>{1, 2}));
}

TEST_F(DataModuleManagerTest, RowsReadEveryFieldByItsName) {
  // Full rows as the content ships them, written back in declaration order: a misspelt or
  // misplaced field would change the text.
  struct Case {
    const char* table;
    const char* row;
  };
  // The expectations below pick these rows by position, so a case inserted in the middle shifts
  // every index after it. The rows are compared as text: they must have no spaces, and their
  // fields must stand in the order the record declares them.
  const Case cases[] = {
      {"TableGuide",
       R"({"ID":11,"Group":2,"UnlockLevel":3,"PreGroup":1,"ForceNext":true,"TriggerType":2,"IsForce":true,)"
       R"("GuideType":1,"IsShowMask":true,"IsClickOtherClose":false,"IsShowFinger":true,"FingerOffset":[10,-20],)"
       R"("IsShowDialog":true,"DialogOffset":1.5,"Dialog":"点这里","ObjectName":"Btn_Start",)"
       R"("PreFunc":["OnShowGuideTip"],"AfterFunc":["OnCallback",""]})"},
      {"TableNetworkRequest",
       R"({"ID":1001,"Name":"Upgrade","Method":"POST","URL":1,"JointURL":"/level/up","IsCheckSM":true,)"
       R"("SMeventCode":"lv","SMoptMsg":"level"})"},
      {"TableNetworkURL",
       R"({"ID":1,"TestURL":"t","IntranetTest":"i","URL_CO":"co","URL_SS":"ss","URL_USA":"us"})"},
      {"TableBuildApp",
       R"({"ID":3,"ProductName":"成语","ProductEnName":"Idiom","PackageName":"com.x","WeChatAppID":"wx1",)"
       R"("IconPath":"i","LoadingImage":"l","VersionIcon":"v","TitleImage":"t"})"},
      {"TableAnswerInfo",
       R"({"ID":7,"Type":2,"TitleText":"q","Select1":"a","Select2":"b","CorrectAnswer":[2],"Picture":"p",)"
       R"("Audio":"s"})"},
      {"TableNewbieSign",
       R"({"ID":1,"TotalDays":7,"IsPlayAD":true,"FirstDay":2,"AddNumber":1,"Contents":["{0}天","x"]})"},
      {"TableEcpm", R"({"ID":1,"MaxECPM":30,"InterstitialProbability":0.25})"},
  };
  // Wraps each row as a table of one, keyed by its own ID: the guide row becomes
  // {"11":{"ID":11,...}}. A key that differs from the ID would count as a damaged row.
  std::map<std::string, std::string> texts;
  // Each row under its own ID, as the content ships them.
  for (const Case& c : cases)
    texts[c.table] = "{\"" + std::to_string(platform::Json::Parse(c.row)->Get("ID").AsInt()) + "\":" + c.row + "}";
  TableAssets assets(texts);
  const DataModuleManager& m = DataModuleManager::instance();
  // RowAt goes by position, so 0 is the single row whatever its ID.
  EXPECT_EQ(platform::Json::Write(m.TableGuideData_Dictionary().RowAt(0)), cases[0].row);
  EXPECT_EQ(platform::Json::Write(m.TableNetworkRequestData_Dictionary().RowAt(0)), cases[1].row);
  EXPECT_EQ(platform::Json::Write(m.TableNetworkURLData_Dictionary().RowAt(0)), cases[2].row);
  EXPECT_EQ(platform::Json::Write(m.TableBuildAppData_Dictionary().RowAt(0)), cases[3].row);
  EXPECT_EQ(platform::Json::Write(m.TableAnswerInfoData_Dictionary().RowAt(0)), cases[4].row);
  EXPECT_EQ(platform::Json::Write(m.TableNewbieSignData_Dictionary().RowAt(0)), cases[5].row);
  EXPECT_EQ(platform::Json::Write(m.TableEcpmData_Dictionary().RowAt(0)), cases[6].row);
}

// A whole table that cannot be used stops the load with a BuildError, unlike a damaged row, which
// is logged and kept with defaults. The cases cover files that are absent, JSON cut off in the
// middle and a list in place of an object.
TEST_F(DataModuleManagerTest, AMissingOrMalformedTableStopsLoadingAndIsNamed) {
  struct Case {
    const char* table;
    const char* text;  // null: the file is missing
  };
  const Case cases[] = {
      {"TableGlobalVariable", nullptr}, {"TableText", nullptr}, {"TableAncientPoetry", nullptr},
      {"TableAudio", "{\"1\":{\"ID\":1,"}, {"TableGuide", "[1,2]"}, {"TableEcpm", ""},
  };
  for (const Case& c : cases) {
    // Without the reset a round could meet state left by the one before. The new TableAssets below
    // makes the current table the one that is broken.
    SingletonRegistry::ResetAllForTests();
    TableAssets assets;
    if (c.text) {
      assets.Write(c.table, c.text);
    } else {
      assets.Remove(c.table);
    }
    Log::Capture capture;
    const std::string error = LoadError();
    // The message has to carry the path of the table, such as "Json/TableText", as well as the
    // kind of failure.
    EXPECT_NE(error.find(std::string("Json/") + c.table), std::string::npos) << error;
    EXPECT_NE(error.find(c.text ? "malformed" : "missing"), std::string::npos) << error;
  }
}

TEST_F(DataModuleManagerTest, LoadsOnceThenReturnsAtOnce) {
  TableAssets assets({{"TableItem", R"({"1":{"ID":1,"ItemType":4}})"}});
  DataModuleManager& m = DataModuleManager::instance();
  // With one table gone and another unreadable, a second real load would throw a BuildError. That
  // the call below returns and the old row is still there shows it read nothing.
  assets.Remove("TableItem");
  assets.Write("TableAudio", "not json");
  m.LoadAllDataModule();
  EXPECT_EQ(m.TableItemData_Dictionary().Find(1)->ItemType, 4);
}

// The record class is the name without its "_Dictionary" ending: "TableNothingData_Dictionary"
// looks for TableNothingData. An unknown class is both logged as an error and thrown.
TEST_F(DataModuleManagerTest, ADictionaryNamingNoRecordClassIsABuildError) {
  TableAssets assets;
  DataModuleManager& m = DataModuleManager::instance();
  Log::Capture capture;
  EXPECT_THROW(m.LoadDictionary("TableNothingData_Dictionary"), BuildError);
  // Has to be an ASSERT, since the next line reads the first captured line.
  ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_EQ(capture.Lines()[0].text,
            "TableNothingData Can not Find!\n 检查：是否使用了名空间DataModule，_Dictionary前缀是否为类名");
  // Names without a class part are not tables at all and are skipped.
  capture.Clear();
  for (const char* name : {"Dictionary", "_Dictionary", ""}) EXPECT_NO_THROW(m.LoadDictionary(name)) << name;
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(DataModuleManagerTest, DictionaryNamesNameTheRecordClassesInLoadOrder) {
  // Loading follows these names: each must resolve, in the order the tables are listed.
  TableAssets assets;
  DataModuleManager& m = DataModuleManager::instance();
  // A table added to DictionaryNames needs an entry in TableAssets::kLoaded as well, or the counts
  // differ. The two checks below pin the first and the last name, not the order between them.
  ASSERT_EQ(DataModuleManager::DictionaryNames().size(), std::size(TableAssets::kLoaded));
  EXPECT_EQ(DataModuleManager::DictionaryNames().front(), "TableGlobalVariableData_Dictionary");
  EXPECT_EQ(DataModuleManager::DictionaryNames().back(), "TableAncientPoetryData_Dictionary");
  for (std::string_view name : DataModuleManager::DictionaryNames()) EXPECT_NO_THROW(m.LoadDictionary(name)) << name;
}

TEST_F(DataModuleManagerTest, TheProfileAnswerTableReplacesTheDefaultOneWhenItShipsAndParses) {
  // The two tables differ in row count as well as in title, so a mix of both would show: two rows
  // mean the default table, one row the profile's.
  const std::string defaultRows = R"({"1":{"ID":1,"TitleText":"default"},"2":{"ID":2,"TitleText":"default 2"}})";
  const std::string faldineRows = R"({"1":{"ID":1,"TitleText":"faldine"}})";
  struct Case {
    EBuildApp profile;
    const char* faldineText;  // text of Json/TableAnswerInfo_Faldine; null: not shipped
    const char* expected;     // title of question 1
    size_t rows;
    const char* error;  // part of the one error line; null: none
  };
  // The brackets balance, so it is the 3000 levels of nesting that the parser turns down. That is
  // why this case expects "not valid JSON", while the short list "[]" parses and is refused for
  // not being an object.
  const std::string deep = std::string(3000, '[') + std::string(3000, ']');
  // The cases hold pointers from c_str(), so the strings above must outlive them. The last case
  // ships the Faldine table under another profile, which must ignore it.
  const Case cases[] = {
      {EBuildApp::Faldine, faldineRows.c_str(), "faldine", 1, nullptr},
      {EBuildApp::Faldine, nullptr, "default", 2, nullptr},
      // A profile table that ships broken still plays the default questions, but says so.
      {EBuildApp::Faldine, "{\"1\":", "default", 2, "is malformed: not valid JSON"},
      {EBuildApp::Faldine, "[]", "default", 2, "is malformed: a table is one JSON object of rows, not a list"},
      {EBuildApp::Faldine, deep.c_str(), "default", 2, "is malformed: not valid JSON"},
      {EBuildApp::Hemvoll, faldineRows.c_str(), "default", 2, nullptr},
  };
  for (const Case& c : cases) {
    SingletonRegistry::ResetAllForTests();
    // Has to be set before instance(), because the load chooses the answer table by the profile.
    AppSetting::BuildApp = c.profile;
    TableAssets assets({{"TableAnswerInfo", defaultRows}});
    if (c.faldineText) assets.Write("TableAnswerInfo_Faldine", c.faldineText);
    Log::Capture capture;
    // The same dictionary serves both tables; callers do not see which one filled it.
    const auto& answers = DataModuleManager::instance().TableAnswerInfoData_Dictionary();
    SCOPED_TRACE(c.faldineText ? c.faldineText : "(not shipped)");
    EXPECT_EQ(answers.size(), c.rows);
    ASSERT_NE(answers.Find(1), nullptr);
    EXPECT_EQ(answers.Find(1)->TitleText, c.expected);
    // A profile without its own questions is a normal build: that fallback is silent.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
    // The exact count matters: a broken profile table is reported once, and a missing one not at
    // all.
    EXPECT_EQ(capture.Count(LogLevel::Error), c.error ? 1u : 0u);
    if (c.error) {
      EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Json/TableAnswerInfo_Faldine' " + std::string(c.error)));
      EXPECT_TRUE(capture.Contains(LogLevel::Error, "the default questions are played"));
    }
    // The record's own cache keeps the default table.
    EXPECT_EQ(TableAnswerInfoData::loadAllData()->size(), 2u);
  }
}

TEST_F(DataModuleManagerTest, ABootLogsOneErrorLinePerTableWithDamagedRows) {
  // Each audio row has one problem: a string for Volume, no ID, and a number for Loop. The item
  // row is filed under key 1 but says ID 2. The effect table is in order and must stay unreported.
  TableAssets assets({{"TableAudio", R"({"1":{"ID":1,"Volume":"loud"},"2":{"Path":"b"},"3":{"ID":3,"Loop":1}})"},
                      {"TableItem", R"({"1":{"ID":2}})"},
                      {"TableEffect", R"({"1":{"ID":1,"Path":"fine"}})"}});
  Log::Capture capture;
  const DataModuleManager& m = DataModuleManager::instance();
  // Four problems in two tables give two lines: the report is per table, with the first problem
  // spelled out and the rest counted.
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "data table 'Json/TableAudio' has 3 problems in 3 rows, the first: row 1, "
                                                "member Volume: a string \"loud\" where a number belongs"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "data table 'Json/TableItem' has 1 problem in 1 row"));
  // The rows are there all the same, with defaults where they were wrong.
  EXPECT_EQ(m.TableAudioData_Dictionary().size(), 3u);
  // Compared with a freshly made record, so the test still holds if the default volume changes.
  EXPECT_FLOAT_EQ(m.TableAudioData_Dictionary().Find(1)->Volume, TableAudioData{}.Volume);
  // Findings are kept under the path of the table, and a table without problems gets no entry.
  EXPECT_EQ(TableFindings::All().count("Json/TableAudio"), 1u);
  EXPECT_EQ(TableFindings::All().count("Json/TableEffect"), 0u);
}

// Calls loadAllData of the record classes directly, so the manager takes no part and just the
// requested tables are read.
TEST_F(DataModuleManagerTest, TablesNothingLoadsStillHaveLoaders) {
  TableAssets assets({{"TableFamily", R"({"1":{"ID":1,"Name":"妈妈","ChatContent":"hi","Type":2,"WaitTime":3}})"},
                      {"TableLevelOrder", R"({"1":{"ID":1,"Level":9}})"},
                      {"TableAnswerInfo_Faldine", R"({"4":{"ID":4,"Type":9,"TitleText":"t","CorrectAnswer":[1]}})"}});
  EXPECT_EQ(TableFamilyData::loadAllData()->Find(1)->WaitTime, 3);
  EXPECT_EQ(TableLevelOrderData::loadAllData()->Find(1)->Level, 9);
  // The Faldine record has no Type: the 9 in the input is dropped when the row is written back.
  // Fields the input lacks appear with their defaults, in declaration order.
  EXPECT_EQ(platform::Json::Write(TableAnswerInfo_FaldineData::loadAllData()->RowAt(0)),
            R"({"ID":4,"TitleText":"t","Select1":"","Select2":"","CorrectAnswer":[1],"Picture":"","Audio":""})");
}

}  // namespace
}  // namespace tabletest

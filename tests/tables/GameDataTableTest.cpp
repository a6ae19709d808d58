/*
 * Checks the static lookups of GameDataTable: by id, by item type and by eCPM value. No test loads
 * the tables itself; the first lookup does, so TableAssets must be set up before it. The fixture
 * resets the singletons so that each test reads its own tables.
 */
#include "tables/GameDataTable.h"

#include <gtest/gtest.h>

#include "TableAssets.h"
#include "core/SingletonRegistry.h"

namespace tabletest {
namespace {

class GameDataTableTest : public ::testing::Test {
protected:
  void SetUp() override { SingletonRegistry::ResetAllForTests(); }
  void TearDown() override { SingletonRegistry::ResetAllForTests(); }
};

TEST_F(GameDataTableTest, EcpmRowIsTheFirstWhoseMaximumReachesTheValue) {
  // Ids out of order: the table's text order decides, not the id.
  TableAssets assets(
      {{"TableEcpm", R"({"7":{"ID":7,"MaxECPM":10},"2":{"ID":2,"MaxECPM":30},"5":{"ID":5,"MaxECPM":60}})"}});
  struct Case {
    float ecpm;
    int id;  // 0: no row
  };
  // The maximum is inclusive: 10 still takes row 7, while 10.5 passes it and stops at 30, row 2.
  // 61 is above every maximum and gives null, shown as 0; -5 takes the first row.
  const Case cases[] = {{0, 7}, {10, 7}, {10.5f, 2}, {25, 2}, {30, 2}, {59.9f, 5}, {60, 5}, {61, 0}, {-5, 7}};
  for (const Case& c : cases) {
    const TableEcpmData* row = GameDataTable::GetTableEcpmData(c.ecpm);
    EXPECT_EQ(row ? row->ID : 0, c.id) << c.ecpm;
  }
}

TEST_F(GameDataTableTest, ItemTypeRowIsTheFirstOfThatTypeElseRowOne) {
  TableAssets assets({{"TableItem",
                       R"({"3":{"ID":3,"ItemType":5},"1":{"ID":1,"ItemType":0},"2":{"ID":2,"ItemType":5},)"
                       R"("4":{"ID":4,"ItemType":6}})"}});
  struct Case {
    int type;
    int id;
  };
  // Type 5 is in rows 3 and 2, and 3 stands first in the text. Types 9 and -1 match nothing and
  // fall back to the row with ID 1, which is not the first row.
  for (const Case& c : {Case{5, 3}, Case{6, 4}, Case{0, 1}, Case{9, 1}, Case{-1, 1}})
    EXPECT_EQ(GameDataTable::GetTableItemTypeData(c.type)->ID, c.id) << c.type;
}

TEST_F(GameDataTableTest, ItemTypeWithoutMatchOrRowOneIsNull) {
  TableAssets assets({{"TableItem", R"({"2":{"ID":2,"ItemType":5}})"}});
  // With no row of ID 1 to fall back on, the caller gets null.
  EXPECT_EQ(GameDataTable::GetTableItemTypeData(9), nullptr);
}

TEST_F(GameDataTableTest, IdLookupsGiveTheRowOrNull) {
  TableAssets assets({{"TableAudio", R"({"4":{"ID":4,"Path":"Audio/click"}})"},
                      {"TableText", R"({"tip":{"ID":"tip","CN":"提示"}})"},
                      {"TableBuildApp", R"({"3":{"ID":3,"PackageName":"com.faldine"}})"}});
  EXPECT_EQ(GameDataTable::GetTableAudioData(4)->Path, "Audio/click");
  EXPECT_EQ(GameDataTable::GetTableAudioData(5), nullptr);
  EXPECT_EQ(GameDataTable::GetTableTextData("tip")->CN, "提示");
  // Text ids are case-sensitive: "Tip" does not find "tip".
  EXPECT_EQ(GameDataTable::GetTableTextData("Tip"), nullptr);
  EXPECT_EQ(GameDataTable::GetTableBuildAppData(3)->PackageName, "com.faldine");
  // This row and its 5 come from the tables TableAssets supplies by itself.
  EXPECT_EQ(GameDataTable::GetTableGlobalVariableData(1)->MoneyNumber, 5);
  EXPECT_EQ(GameDataTable::GetTableGlobalVariableData(2), nullptr);
  EXPECT_EQ(GameDataTable::GetTableEffectData(1), nullptr);
}

}  // namespace
}  // namespace tabletest

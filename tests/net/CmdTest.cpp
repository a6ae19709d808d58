#include "protocol/Cmd.h"

#include <gtest/gtest.h>

#include <set>

#include "core/SingletonRegistry.h"
#include "tables/GameDataTable.h"

namespace {

class CmdTest : public ::testing::Test {
protected:
  void TearDown() override { SingletonRegistry::ResetAllForTests(); }
};

// The shipped network tables and the command list must agree, or a command goes nowhere.
TEST_F(CmdTest, EveryCommandHasARequestRowOfItsNameOnAnExistingAddressRow) {
  std::set<int> numbers;
  for (Cmd cmd : kAllCmds) {
    SCOPED_TRACE(to_string(cmd));
    EXPECT_TRUE(numbers.insert(static_cast<int>(cmd)).second) << "number used twice";
    const TableNetworkRequestData* row = GameDataTable::GetTableNetworkRequestData(static_cast<int>(cmd));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ID, static_cast<int>(cmd));
    EXPECT_EQ(row->Name, to_string(cmd));
    EXPECT_EQ(row->Method, "POST");
    EXPECT_EQ(row->JointURL.rfind('/', 0), 0u) << row->JointURL;
    EXPECT_NE(GameDataTable::GetTableNetworkURLData(row->URL), nullptr);
    // A risk-controlled command needs an event code to ask the SDK for its session id.
    if (row->IsCheckSM) {
      EXPECT_FALSE(row->SMeventCode.empty());
    }
  }
  EXPECT_EQ(numbers.size(), 44u);
}

TEST_F(CmdTest, ANumberOutsideTheListIsNamedByItsDigits) {
  EXPECT_EQ(to_string(Cmd::GoldenpigWithdraw), "GoldenpigWithdraw");
  EXPECT_EQ(to_string(static_cast<Cmd>(12345)), "12345");
}

}  // namespace

// Crediting rewards and naming amounts: the reward logic, money texts and the reward list.

#include "reward/GL_RewardLogic.h"

#include <gtest/gtest.h>

#include "game/QuizFixture.h"
#include "platform/base/Log.h"
#include "protocol/EItemType.h"
#include "reward/MoneyText.h"

namespace quiztest {
namespace {

TEST(MoneyTextTest, FenReadAsYuan) {
  struct Case {
    std::int64_t fen;
    const char* two;
    const char* shortest;
  };
  for (const Case& c : {Case{0, "0.00", "0"}, Case{5, "0.05", "0.05"}, Case{150, "1.50", "1.5"}, Case{200, "2.00", "2"},
                        Case{1234, "12.34", "12.34"}, Case{-150, "-1.50", "-1.5"}, Case{30000, "300.00", "300"}}) {
    EXPECT_EQ(MoneyText::Yuan2(c.fen), c.two) << c.fen;
    EXPECT_EQ(MoneyText::Yuan(c.fen), c.shortest) << c.fen;
  }
  EXPECT_EQ(MoneyText::Yuan2(299.5), "299.50");
  EXPECT_EQ(MoneyText::CoinEquivalent(25), 25000);
}

TEST(GL_RewardLogicNames, AnAmountReadsAsYuanForCashAndAsANumberOtherwise) {
  EXPECT_EQ(GL_RewardLogic::GetItemNumber(static_cast<int>(EItemType::Bogus), 5), "0.05元");
  EXPECT_EQ(GL_RewardLogic::GetItemNumber(static_cast<int>(EItemType::Bogus), 150), "1.5元");
  EXPECT_EQ(GL_RewardLogic::GetItemNumber(static_cast<int>(EItemType::RMB), 100), "1元");
  EXPECT_EQ(GL_RewardLogic::GetItemNumber(static_cast<int>(EItemType::Coin), 5), "5");
  EXPECT_EQ(GL_RewardLogic::GetItemNumber(static_cast<int>(EItemType::Strength), 3), "3");
}

class RewardLogicTest : public QuizFixture {
protected:
  platform::Log::Capture log;
};

TEST_F(RewardLogicTest, SettlementAddsToTheBalanceOfItsKindOnly) {
  StartAt(1, 100, 10);
  GL_RewardLogic& logic = GL_RewardLogic::instance();
  logic.RewardSettlement(static_cast<int>(EItemType::Coin), 50, 0, 0);
  logic.RewardSettlement(SRewardData(EItemType::Bogus), 7, 0);
  logic.RewardSettlement(static_cast<int>(EItemType::RMB), 999, 0, 0);
  logic.RewardSettlement(static_cast<int>(EItemType::None), 999, 0, 0);
  logic.RewardSettlement(SRewardSimpleData{static_cast<int>(EItemType::Coin), 1});
  EXPECT_EQ(Player().Coin(), 151);
  EXPECT_EQ(Player().Bogus(), 17);
}

TEST_F(RewardLogicTest, AListIsCreditedInOrderWithAToastForEachPaidEntry) {
  StartAt(1);
  GL_RewardLogic::instance().GetReward({{1, 0}, {3, 1234}, {4, 2}, {1, 300}}, false);
  EXPECT_EQ(Player().Coin(), 300);
  EXPECT_EQ(Player().Bogus(), 1234);
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"恭喜您，领取12.34元红包！", "恭喜您，领取300金币！"}));
}

TEST_F(RewardLogicTest, AnItemIconComesFromTheItemAtlas) {
  StartAt(1);
  EXPECT_NE(GL_RewardLogic::instance().GetItemSprite(static_cast<int>(EItemType::Coin)), nullptr);
  EXPECT_NE(GL_RewardLogic::instance().GetItemSprite(static_cast<int>(EItemType::Bogus)), nullptr);
}

}  // namespace
}  // namespace quiztest

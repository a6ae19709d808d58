// Twenty levels as a player plays them, against the embedded server: right and wrong answers,
// rewards taken plainly and doubled by the SDK's video. After each level the balances the top bar
// shows, the player model, the save record and the server's account and ledger agree.

#include <gtest/gtest.h>

#include <string>

#include "SUIFW/UIManager.h"
#include "e2e/GameChainFixture.h"
#include "game/GL_SceneManager.h"
#include "net/GL_PlayerData.h"
#include "platform/driver/TestDriver.h"
#include "platform/ui/Text.h"
#include "reward/Fly_Manager.h"
#include "reward/MoneyText.h"
#include "save/GL_CoreData.h"
#include "sdk/GL_AD_Logic.h"
#include "screens/Main/UI_IF_MainUp.h"
#include "server/Storage.h"

namespace e2etest {
namespace {

class QuizJourneyTest : public GameChainFixture {
protected:
  static GL_GameMode_Answer& Mode() { return *GL_SceneManager::instance().CurGameMode(); }
  static GL_PlayerData& Player() { return GL_PlayerData::instance(); }
  static SUIFW::UIManager& M() { return SUIFW::UIManager::GetInstance(); }
  static bool Shown(const char* form) { return M().IsShow(form); }
  static bool Tap(const std::string& path) { return static_cast<bool>(platform::TestDriver::Tap(path)); }
  // Runs frames until the pop-ups have closed, every request has ended, the icons have landed
  // and the counters have rolled to their balances.
  bool Calm() {
    // An ad's reports arrive over the bridge a frame or two later, before any request they lead to.
    platform::Engine::Instance().RunFrames(10, 0.025f);
    return iqtest::PumpFramesUntil(
        [] {
          auto* bar = M().GetUI<SUIFW::Diplomats::Main::UI_IF_MainUp>("MainUp");
          return Settled() && !GL_AD_Logic::instance().IsShowAD() && !Shown("GetReward") && !Shown("Fail") && !Shown("NetLoading") &&
                 Logic::Fly::Fly_Manager::instance().LiveCount() == 0 && bar &&
                 bar->CoinCounter()->GetText() == std::to_string(Player().Coin()) &&
                 bar->BogusCounter()->GetText() == MoneyText::Yuan2(Player().Bogus_Convert()) + "元";
        },
        kStartFrames);
  }

  static std::string Describe() {
    auto* bar = M().GetUI<SUIFW::Diplomats::Main::UI_IF_MainUp>("MainUp");
    return platform::Cat("settled=", Settled(), " reward=", Shown("GetReward"), " fail=", Shown("Fail"),
                         " loading=", Shown("NetLoading"), " icons=", Logic::Fly::Fly_Manager::instance().LiveCount(),
                         " coins=", bar ? bar->CoinCounter()->GetText() : "?", "/", Player().Coin(),
                         " cash=", bar ? bar->BogusCounter()->GetText() : "?", "/", Player().Bogus());
  }

  platform::Log::Capture log;
};

TEST_F(QuizJourneyTest, TwentyLevelsKeepTheScreenTheModelTheSaveAndTheLedgerInAgreement) {
  ASSERT_TRUE(LoggedIn());
  ASSERT_TRUE(Shown("Main"));
  int doubled = 0, wrong = 0;
  for (int level = 1; level <= 20; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_EQ(Player().CurLevel(), level);
    const TableAnswerInfoData* question = Mode().LevelInfo();
    ASSERT_NE(question, nullptr);
    const int right = question->CorrectAnswer.front();
    const bool answerRight = level % 4 != 3;  // every fourth level from the third a miss
    ASSERT_TRUE(Tap("*/ChoiceBtn" + std::to_string(answerRight ? right : 3 - right)));
    const char* form = answerRight ? "GetReward" : "Fail";
    // Opened: its pop-in has ended and it takes taps.
    ASSERT_TRUE(iqtest::PumpFramesUntil(
        [form] { return Shown(form) && M().GetUI(form)->UiBaseState() == SUIFW::UIBaseState::Opened; }, kMaxFrames))
        << form << " did not open";
    ASSERT_TRUE(iqtest::PumpFramesUntil([] { return Settled(); }, kMaxFrames));
    const bool doubleIt = level % 5 == 0;  // the SDK's videos complete at once
    if (answerRight) {
      ASSERT_TRUE(Tap(doubleIt ? "GetReward/Panel/Group/BtnDouble" : "GetReward/Panel/Group/BtnSure") ||
                  Tap(doubleIt ? "GetReward/Panel/GroupCoin/BtnDouble" : "GetReward/Panel/GroupCoin/BtnSure"));
    } else {
      ASSERT_TRUE(Tap(doubleIt ? "Fail/Panel/_btnAgain" : "Fail/Panel/NextPass"));
      ++wrong;
    }
    doubled += doubleIt;
    ASSERT_TRUE(Calm()) << "the level did not come to rest: " << Describe();

    std::optional<iq_server::Account> account = ServerAccount();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->level, level + 1);
    EXPECT_EQ(Player().CurLevel(), level + 1);
    EXPECT_EQ(GL_CoreData::instance().ArchivedData()._levelIndex, level + 1) << "the save record";
    EXPECT_EQ(Player().Coin(), account->coins);
    EXPECT_EQ(static_cast<std::int64_t>(Player().Bogus()), account->fen);
    EXPECT_EQ(Store().LedgerSum(account->id, iq_server::Currency::Coin), account->coins);
    EXPECT_EQ(Store().LedgerSum(account->id, iq_server::Currency::Fen), account->fen);
    auto* bar = M().GetUI<SUIFW::Diplomats::Main::UI_IF_MainUp>("MainUp");
    EXPECT_EQ(bar->CoinCounter()->GetText(), std::to_string(account->coins));
    EXPECT_EQ(bar->BogusCounter()->GetText(), MoneyText::Yuan2(account->fen) + "元");
    if (HasFailure()) return;
  }
  EXPECT_EQ(wrong, 5);
  EXPECT_EQ(doubled, 4);
  // Every settled level has its ledger row, and each doubling one more.
  std::optional<iq_server::Account> account = ServerAccount();
  size_t levelRows = 0, doubleRows = 0;
  for (const iq_server::LedgerEntry& row : Store().Ledger(account->id, 1000)) {
    levelRows += row.reason == "level" || row.reason == "level wrong";
    doubleRows += row.reason == "level double";
  }
  EXPECT_EQ(levelRows, 20u);
  EXPECT_EQ(doubleRows, 4u);
}

}  // namespace
}  // namespace e2etest

// The flying icons and the top bar that they fly to: an icon's flight along its curves, the
// bursts a reward sends, the counters rolling, and the bar that a burst brings up and lets go.

#include "reward/Fly_Item.h"

#include <gtest/gtest.h>

#include "core/EventParam.h"
#include "core/GL_GameEvent.h"
#include "game/QuizFixture.h"
#include "platform/base/Log.h"
#include "platform/ui/Text.h"
#include "reward/EFlyItemType.h"
#include "reward/Fly_MainUp.h"
#include "reward/Fly_Manager.h"
#include "screens/Main/UI_IF_MainUp.h"
#include "support/EngineFixture.h"

namespace quiztest {
namespace {

using Logic::Fly::EFlyItemType;
using Logic::Fly::Fly_Item;
using Logic::Fly::Fly_Manager;
using Logic::MainUp::Fly_MainUp;

class FlyItemTest : public iqtest::EngineFixture {};

TEST_F(FlyItemTest, AnIconWaitsFliesAlongItsCurvesLandsOnceAndLingers) {
  platform::GameObject* obj = platform::GameObject::Create("Icon");
  auto* item = obj->AddComponent<Fly_Item>();
  item->flyTimer = 1;
  item->delay = 0.5f;
  item->endDelay = 0.25f;
  item->moveXCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
  item->moveYCurve = platform::AnimationCurve::Linear(0, 0, 1, 2);  // overshoots: an arc above the line
  int landed = 0;
  item->SetPos({100, 0, 0});
  item->ToPos({0, 100, 0}, [&] { ++landed; });
  auto step = [&](int frames) {
    bool alive = true;
    for (int i = 0; i < frames; ++i) alive = item->DoUpdate(0.125f);
    return alive;
  };
  EXPECT_TRUE(step(4));  // the delay
  EXPECT_EQ(item->Position(), (platform::Vec3{100, 0, 0}));
  EXPECT_TRUE(step(4));  // half way
  EXPECT_NEAR(item->Position().x, 50, 0.5f);
  EXPECT_NEAR(item->Position().y, 100, 0.5f) << "the y curve reaches twice the distance at half time";
  EXPECT_EQ(landed, 0);
  EXPECT_TRUE(step(4));  // arrives: the arrival frame counts towards the linger
  EXPECT_EQ(item->Position(), (platform::Vec3{0, 100, 0}));
  EXPECT_EQ(landed, 1);
  EXPECT_TRUE(item->HasArrived());
  EXPECT_FALSE(step(1)) << "done once the linger is over";
  EXPECT_EQ(landed, 1);
}

TEST_F(FlyItemTest, ATakenIconForgetsTheArrivalOfItsLastFlight) {
  platform::GameObject* obj = platform::GameObject::Create("Icon");
  auto* item = obj->AddComponent<Fly_Item>();
  item->OnEnd = [] {};
  item->Resource_Activate();
  EXPECT_FALSE(item->OnEnd);
  item->OnEnd = [] {};
  item->Resource_Hide();
  EXPECT_FALSE(item->OnEnd);
}

class CurrencyBarTest : public QuizFixture {
protected:
  void SetUp() override {
    QuizFixture::SetUp();
    StartAt(1, 100, 50);
    bar = M().GetUI<SUIFW::Diplomats::Main::UI_IF_MainUp>("MainUp");
    ASSERT_NE(bar, nullptr);
  }
  std::string CoinText() const { return bar->CoinCounter()->GetText(); }
  std::string CashText() const { return bar->BogusCounter()->GetText(); }
  static void Send(EventParamPtr p) { GL_GameEvent::instance().SendEvent(EEventID::RefreshCurrency, std::move(p)); }
  // Runs frames until the icons in flight are gone.
  void FlyOut() {
    ASSERT_TRUE(PumpUntil([] { return Fly_Manager::instance().LiveCount() == 0; }, 400));
  }

  SUIFW::Diplomats::Main::UI_IF_MainUp* bar = nullptr;
  platform::Log::Capture log;
};

TEST_F(CurrencyBarTest, TheCountersShowTheBalancesAndRollUpWithABurstOfIcons) {
  EXPECT_EQ(CoinText(), "100");
  EXPECT_EQ(CashText(), "0.50元");
  Player().SetCoin(700);
  Send(MakeEventParam(EFlyItemType::Coin));
  Frames(2);
  EXPECT_EQ(Fly_Manager::instance().LiveCount(), 1u) << "the first icon goes on the next frame";
  Frames(20);
  EXPECT_GE(Fly_Manager::instance().LiveCount(), 3u) << "one icon every 0.2 s";
  const int mid = std::stoi(CoinText());
  EXPECT_GT(mid, 100);
  EXPECT_LT(mid, 700);
  FlyOut();
  Frames(40);
  EXPECT_EQ(CoinText(), "700");
  EXPECT_EQ(bar->CoinTextShow(), 700);

  Player().SetBogus(12345);
  Send(MakeEventParam(EFlyItemType::Bogus));
  Frames(40);
  EXPECT_EQ(CashText(), "123.45元");
}

TEST_F(CurrencyBarTest, TwoRewardsInQuickSuccessionEachSendTheirBurstAndTheRollGoesOnFromWhereItWas) {
  Player().SetCoin(200);
  Send(MakeEventParam(EFlyItemType::Coin));
  Frames(5);
  Player().SetCoin(400);
  Send(MakeEventParam(EFlyItemType::Coin));
  int most = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    most = std::max(most, static_cast<int>(Fly_Manager::instance().LiveCount()));
  }
  EXPECT_GT(most, 5) << "two bursts of five in the air together";
  FlyOut();
  Frames(60);
  EXPECT_EQ(CoinText(), "400");
}

TEST_F(CurrencyBarTest, ABalanceTheCounterAlreadyShowsSendsNoBurst) {
  Send(MakeEventParam(EFlyItemType::Coin));
  Send(MakeEventParam(EFlyItemType::Bogus));
  Frames(30);
  EXPECT_EQ(Fly_Manager::instance().LiveCount(), 0u);
  EXPECT_EQ(CoinText(), "100");
}

TEST_F(CurrencyBarTest, APayloadOfAnotherShapeIsReportedAndChangesNothing) {
  Player().SetCoin(900);
  Send(MakeEventParam(std::string("coins")));
  Frames(2);
  EXPECT_EQ(CoinText(), "100");
  bool reported = false;
  for (const platform::LogLine& line : log.Lines()) reported |= line.text == "转换飞行类型失败，请检查";
  EXPECT_TRUE(reported);
  Send(nullptr);  // none: both counters at once
  Frames(2);
  EXPECT_EQ(CoinText(), "900");
}

TEST_F(CurrencyBarTest, OnTheWithdrawPageABurstBringsTheBarUpAndItGoesAgainOnceTheBurstLanded) {
  MainForm()->ChangeToWithdrawPage();
  Frames(2);
  EXPECT_FALSE(bar->GetGameObject()->ActiveSelf()) << "the withdraw page hides the bar";
  Player().SetCoin(5000);
  Fly_Manager::instance().MainUpFly(EFlyItemType::Coin, {}, true);
  EXPECT_TRUE(bar->GetGameObject()->ActiveSelf());
  Frames(2);
  EXPECT_TRUE(bar->GetGameObject()->ActiveSelf());
  // Icons move only while the bar shows: the last one's landing is what hides it.
  ASSERT_TRUE(PumpUntil([this] { return !bar->GetGameObject()->ActiveSelf(); }));
  EXPECT_EQ(Fly_MainUp::_()->CoinHitCount(), 5) << "hidden after the fifth icon";
  EXPECT_EQ(Fly_MainUp::_()->MainUpFlyCount(), 0);

  MainForm()->ChangePage("Main");
  Frames(2);
  ASSERT_TRUE(bar->GetGameObject()->ActiveSelf());
  Player().SetCoin(6000);
  Fly_Manager::instance().MainUpFly(EFlyItemType::Coin, {}, true);
  FlyOut();
  EXPECT_TRUE(bar->GetGameObject()->ActiveSelf()) << "other pages keep the bar";
}

TEST_F(CurrencyBarTest, TheCashHintCountsWhatIsMissingToThreeHundredYuan) {
  Player().SetBogus(29950);
  bar->ChangeShowBogus();
  platform::GameObject* node = bar->GetBogusTargetPos()->FindDeep("Target");
  ASSERT_NE(node, nullptr);
  auto* target = node->GetComponent<platform::Text>();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->GetText(), "还差<color=#fb3234>0.50</color>元可提现<color=#fb3234>300</color>元");
}

TEST_F(CurrencyBarTest, AKindWithoutATemplateFliesNothing) {
  EXPECT_EQ(Fly_Manager::instance().CreateFlyItem(EFlyItemType::Strength, bar->GetCoinTargetPos(), {}, {}, nullptr),
            nullptr);
  bool reported = false;
  for (const platform::LogLine& line : log.Lines()) reported |= line.text == "没有这个类型";
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace quiztest

// The pop-ups around a level and a claim: what each shows for the data it is opened with, and
// what each of its buttons hands back.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <vector>

#include "game/QuizFixture.h"
#include "platform/base/Log.h"
#include "platform/ui/Text.h"
#include "protocol/EItemType.h"
#include "protocol/records/Rewards.h"
#include "reward/ERewardSource.h"
#include "reward/Fly_MainUp.h"
#include "screens/Common/UI_IF_GetNormal.h"
#include "screens/Common/UI_IF_GetResult.h"
#include "screens/Game/UI_IF_Fail.h"
#include "screens/Game/UI_IF_GetReward.h"
#include "screens/Game/UI_IF_PureGame.h"

namespace quiztest {
namespace {

using SUIFW::Diplomats::Common::UI_IF_GetNormal;
using SUIFW::Diplomats::Common::UI_IF_GetResult;
using SUIFW::Diplomats::Game::UI_IF_Fail;
using SUIFW::Diplomats::Game::UI_IF_GetReward;
using SUIFW::Diplomats::Game::UI_IF_PureGame;

// Each test opens a form by name with a vector of std::any arguments, runs frames until it has
// settled, taps buttons by path and compares what Recorder collected. In the expected lists, 1 is
// handed back after a completed video and 2 when the player goes on without one.
class RewardFormsTest : public QuizFixture {
protected:
  void SetUp() override {
    QuizFixture::SetUp();
    // The second argument is the coin balance and the third the Bogus balance. Later expectations
    // build on them, such as 1000 + 300 = 1300 coins.
    StartAt(3, 1000, 0);
  }
  // The text of the node at `path` below form `name`.
  static std::string TextOf(const std::string& name, const std::string& path) {
    // The form must already exist, because the result of Form is dereferenced at once. A missing
    // node or Text component gives "?", so the caller's comparison fails instead of the test
    // crashing on a null pointer.
    platform::GameObject* node = Form(name)->GetGameObject()->Find(path);
    EXPECT_NE(node, nullptr) << name << "/" << path;
    auto* text = node ? node->GetComponent<platform::Text>() : nullptr;
    return text ? text->GetText() : std::string("?");
  }
  // A node that is missing reads as inactive, just like one hidden through its parent. When
  // expecting false, make sure the path is spelled as in the form.
  static bool ActiveAt(const std::string& name, const std::string& path) {
    platform::GameObject* node = Form(name)->GetGameObject()->Find(path);
    return node && node->ActiveInHierarchy();
  }
  // A callback taking the value the form hands back, recording each call.
  std::function<void(int)> Recorder() {
    // The callback holds `this`, so it must not run after the test object is gone.
    return [this](int value) { results.push_back(value); };
  }
  bool Tap(const std::string& path) { return static_cast<bool>(platform::TestDriver::Tap(path)); }

  // Values pile up over all the forms a test opens, unless the test clears the vector.
  std::vector<int> results;
  // Capturing starts when the test object is built, before SetUp, so the log also holds lines from
  // opening the forms.
  platform::Log::Capture log;
};

// [SECTION] GetReward

TEST_F(RewardFormsTest, TheLevelRewardShowsCoinsOrCashAndNextLevelForNothing) {
  // GetReward takes the item type, the amount and then the callback. With an amount of 0 the coin
  // group still shows, and its button only offers the next level.
  Show("GetReward", std::vector<std::any>{EItemType::Coin, 0, Recorder()});
  Frames(12);
  EXPECT_TRUE(ActiveAt("GetReward", "Panel/GroupCoin"));
  EXPECT_FALSE(ActiveAt("GetReward", "Panel/Group"));
  EXPECT_EQ(TextOf("GetReward", "Panel/GroupCoin/BtnSure/Text"), "下一关");
  Close("GetReward");
  Frames(10);
  // The Bogus amount is in hundredths of a yuan: 40 / 100 is shown as 0.40.
  Show("GetReward", std::vector<std::any>{EItemType::Bogus, 40, Recorder()});
  Frames(12);
  EXPECT_TRUE(ActiveAt("GetReward", "Panel/Group"));
  EXPECT_EQ(TextOf("GetReward", "Panel/RewardText"),
            "恭喜获得<size=64><color=#fb3234>0.40</color></size>元红包和<size=64><color=#fb3234>大量</color></size>金币");
  ASSERT_TRUE(Tap("GetReward/Panel/Group/BtnSure"));
  // The first opening was closed without a tap, so the only value recorded is the 2 from this
  // button.
  EXPECT_EQ(results, (std::vector<int>{2}));
  EXPECT_EQ(sdk.LoggedEvents().empty(), false) << "the take is logged";
}

TEST_F(RewardFormsTest, TheWithdrawProgressIsFullOnceTheCoinsReachTheDailyTarget) {
  Net_CB_WithDraw daily;
  // The target equals the 1000 coins given in SetUp, so the fill is 1000 / 1000 = 1 and the label
  // reads "Max" instead of a percentage. The money of 30 is shown as 0.30 yuan.
  daily.coupon = 1000;
  daily.money = 30;
  daily.withDrawLimit = 1;
  Net_CB_WithDrawList list;
  list.couponWithDraws = std::vector<Net_CB_WithDraw>{daily};
  // The configuration is taken as JSON text, so the list is serialized first. It is in place
  // before the form opens and works out its progress.
  Player().RefreshWithDrawConfig(EWithDrawType::DailyWithDraw, JsonHelper::ToJson(list));
  Show("GetReward", std::vector<std::any>{EItemType::Coin, 50, Recorder()});
  Frames(12);
  auto* form = M().GetUI<UI_IF_GetReward>("GetReward");
  EXPECT_FLOAT_EQ(form->WithdrawFill(), 1);
  EXPECT_EQ(TextOf("GetReward", "WithDrawTips/Track/FillText"), "Max");
  EXPECT_EQ(TextOf("GetReward", "WithDrawTips/TipsText"), "<size=64><color=#ff0000>0.30</color></size>元提现进度");
  ASSERT_TRUE(Tap("GetReward/WithDrawTips/WithDrawBtn"));
  // Going to the withdraw page also hands back 2, so the caller hears the same value as for the
  // plain take.
  EXPECT_EQ(results, (std::vector<int>{2}));
  EXPECT_TRUE(MainForm()->IsWithdrawPageShown());

  // 250 of 1000 coins gives 25%. Below the target the same button only raises a toast, and the
  // form stays open.
  Player().SetCoin(250);
  Show("GetReward", std::vector<std::any>{EItemType::Coin, 50, Recorder()});
  Frames(12);
  EXPECT_EQ(TextOf("GetReward", "WithDrawTips/Track/FillText"), "25%");
  ASSERT_TRUE(Tap("GetReward/WithDrawTips/WithDrawBtn"));
  EXPECT_TRUE(Shown("GetReward")) << "not enough coins: it stays";
  EXPECT_EQ(Toasts().back(), "金币不足，请继续努力!");
}

TEST_F(RewardFormsTest, DoublingCloseTheFormAndReportsTheVideosOutcome) {
  // Both outcomes run through the same steps. The results are cleared each round so that the size
  // check below counts one opening only.
  for (bool watched : {true, false}) {
    results.clear();
    Show("GetReward", std::vector<std::any>{EItemType::Coin, 80, Recorder()});
    Frames(12);
    ASSERT_TRUE(Tap("GetReward/Panel/GroupCoin/BtnDouble"));
    Frames(10);
    EXPECT_FALSE(Shown("GetReward"));
    EXPECT_TRUE(results.empty()) << "nothing until the video reports";
    AdResult("GetDoubleReward", watched);
    // A watched video gives 1. A failed one gives 2, as if the player had taken the plain reward.
    EXPECT_EQ(results, (std::vector<int>{watched ? 1 : 2}));
    // A second report for the same site must find no callback left to run, even if it reports
    // success after a failure.
    AdResult("GetDoubleReward", true);
    EXPECT_EQ(results.size(), 1u) << "once per opening";
  }
  EXPECT_EQ(Player().idiomConjCoinReward(), 0) << "doubling resets the passive-ad counter";
}

// [SECTION] Fail

TEST_F(RewardFormsTest, TheFailFormOffersHalfTheRewardOrTheNextLevel) {
  // Here the callback comes first and the amount second, the reverse of GetReward. An amount of 0
  // hides the reward line and turns the button into a plain "next level".
  Show("Fail", std::vector<std::any>{Recorder(), 0});
  Frames(12);
  EXPECT_FALSE(ActiveAt("Fail", "Panel/RewardCount"));
  EXPECT_EQ(TextOf("Fail", "Panel/NextPass/PassText"), "下一关");
  ASSERT_TRUE(Tap("Fail/Panel/NextPass"));
  EXPECT_EQ(results, (std::vector<int>{2}));
  Frames(10);

  Show("Fail", std::vector<std::any>{Recorder(), 60});
  Frames(12);
  // The form shows the 60 it was given although the text speaks of half, so the halving has to be
  // done before the form is opened.
  EXPECT_EQ(TextOf("Fail", "Panel/RewardCount"),
            "虽然答错，但情有可原\n奖励减半，获得<color=#ff0000> <size=55>60</size> </color>金币");
  EXPECT_EQ(TextOf("Fail", "Panel/NextPass/PassText"), "领取60金币");
  ASSERT_TRUE(Tap("Fail/Panel/_btnAgain"));
  AdResult("Reright", true);
  // The 2 comes from the first opening, since the vector was not cleared in between. The completed
  // video adds the 1.
  EXPECT_EQ(results, (std::vector<int>{2, 1}));
}

TEST_F(RewardFormsTest, ACashBuildsFailFormShowsTheRedPacketInYuan) {
  Answer(Cmd::PlayerControl, {R"({"code":200,"data":{"milepost":2,"newWin":1,"hasBougs":1,"growth":2,"production":2}})"});
  Player().GetPlayerControl();
  // The control settings arrive as a server reply, so the test pumps until they are stored. Opened
  // earlier, the form could not yet know that this build pays cash.
  ASSERT_TRUE(PumpUntil([] { return Player().GetPlayerControlConfig() != nullptr; }));
  Show("Fail", std::vector<std::any>{Recorder(), 25});
  Frames(12);
  EXPECT_EQ(TextOf("Fail", "Panel/RewardCount"),
            "虽然答错，但情有可原\n奖励减半，获得<color=#ff0000> <size=55>0.25</size> </color>元红包");
  EXPECT_EQ(TextOf("Fail", "Panel/NextPass/PassText"), "红包领取");
  // The argument 25 is in hundredths, so RewardCount returns 25 / 100 = 0.25 yuan, the figure
  // shown in the text.
  EXPECT_FLOAT_EQ(M().GetUI<UI_IF_Fail>("Fail")->RewardCount(), 0.25f);
}

// [SECTION] GetResult

TEST_F(RewardFormsTest, TheResultCountsUpAndCreditsOnConfirmWithoutBringingTheBarUp) {
  // Each entry is a reward type and an amount. Type 1 ends up in the coins and type 3 in Bogus,
  // and the last entry adds nothing. The red packet text shows the amount times 1000, so 25 reads
  // 25000, while 25 is what gets credited.
  Show("GetResult", std::vector<std::any>{std::vector<Rewards>{{1, 300}, {3, 25}, {1, 0}}});
  // The amounts count up, so enough frames must pass before the final texts can be compared.
  Frames(60);
  EXPECT_EQ(TextOf("GetResult", "Panel/Rewards/CoinGet/RewardText"), "300");
  EXPECT_EQ(TextOf("GetResult", "Panel/Rewards/RedGet/RewardText"), "25000");
  EXPECT_EQ(Player().Coin(), 1000) << "nothing is credited before the player confirms";
  ASSERT_TRUE(Tap("GetResult/Panel/BtnSure"));
  EXPECT_EQ(Player().Coin(), 1300);
  EXPECT_EQ(Player().Bogus(), 25);
  EXPECT_EQ(Logic::MainUp::Fly_MainUp::_()->MainUpFlyCount(), 0);
  Frames(20);
  for (const platform::LogLine& line : log.Lines())
    EXPECT_EQ(line.text.find("GetNewPlayerReward"), std::string::npos) << "no video: no new-player reward";
}

TEST_F(RewardFormsTest, ResultAfterAVideoRunsItsActionOnceAndAsksForTheNewPlayerReward) {
  int ran = 0;
  std::function<void()> action = [&ran] { ++ran; };
  // Unlike the opening above, this one passes an action and two flags after the rewards.
  Show("GetResult", std::vector<std::any>{std::vector<Rewards>{{3, 10}}, action, true, true});
  Frames(12);
  auto* form = M().GetUI<UI_IF_GetResult>("GetResult");
  form->Confirm();
  // The second call stands for a repeated confirmation. It must neither run the action again nor
  // raise Bogus from 10 to 20.
  form->Confirm();
  Frames(12);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Player().Bogus(), 10) << "credited once";
  bool asked = false;
  for (const platform::LogLine& line : log.Lines()) asked |= line.text.find("GetNewPlayerReward(true)") != std::string::npos;
  EXPECT_TRUE(asked);
}

// [SECTION] GetNormal

TEST_F(RewardFormsTest, ARedPacketWithNothingSingleToTakeOffersToGiveUpAndItsCloseClaimsNothing) {
  // After the source come the coins and then the red packet amount, shown times 1000: 20 reads
  // "+20000". The last argument is an empty function, which the form must be able to close with.
  Show("GetNormal", std::vector<std::any>{ERewardSource::DragRedpack, 100, 20, 0, 0, std::function<void()>()});
  Frames(12);
  EXPECT_EQ(TextOf("GetNormal", "Panel/BtnClose/OnlyRedGet"), "放弃领取");
  EXPECT_EQ(TextOf("GetNormal", "Panel/Header/TitleText"), "转圈红包");
  EXPECT_EQ(TextOf("GetNormal", "Panel/Amounts/RedReward/RewardText"), "+20000");
  EXPECT_FALSE(M().GetUI<UI_IF_GetNormal>("GetNormal")->GetRewardFlag());
  ASSERT_TRUE(Tap("GetNormal/Panel/BtnClose"));
  // Settling first gives a wrongly sent claim the time to show up, so the empty list means
  // something.
  Settle();
  EXPECT_TRUE(SentOf(Cmd::VideoRedGet).empty());
}

TEST_F(RewardFormsTest, ATaskRewardIsCreditedHereAfterTheVideoCoinsFirst) {
  int ran = 0;
  std::function<void()> action = [&ran] { ++ran; };
  Show("GetNormal", std::vector<std::any>{ERewardSource::TaskReward, 200, 150, 0, 0, action});
  Frames(12);
  EXPECT_EQ(TextOf("GetNormal", "Panel/Header/TitleText"), "任务奖励");
  EXPECT_EQ(TextOf("GetNormal", "Panel/BtnSure/SureText"), "立即领取");
  ASSERT_TRUE(Tap("GetNormal/Panel/BtnSure"));
  AdResult("NormalGetCoin", false);
  // The failed video must leave the button usable, because the second tap has to ask for a new
  // video.
  EXPECT_TRUE(Shown("GetNormal")) << "a failed video leaves the claim open";
  EXPECT_EQ(Player().Coin(), 1000);
  ASSERT_TRUE(Tap("GetNormal/Panel/BtnSure"));
  AdResult("NormalGetCoin", true);
  EXPECT_FALSE(Shown("GetNormal"));
  EXPECT_EQ(Player().Coin(), 1200);
  // Bogus rises by the raw 150, while the toast shows 150 / 100 = 1.5 yuan. The toast list is
  // compared as a whole, so the failed attempt must not have added one.
  EXPECT_EQ(Player().Bogus(), 150);
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"恭喜获得200金币", "恭喜获得1.5元"}));
  EXPECT_EQ(ran, 1);
  // The task reward is credited on the client, so no red packet claim may go to the server as
  // well.
  EXPECT_TRUE(SentOf(Cmd::VideoRedGet).empty());
}

// [SECTION] PureGame

TEST_F(RewardFormsTest, ThePureVersionJudgesLocallyAndMovesOnWithoutAServer) {
  Close("Main");
  Show("PureGame");
  Frames(12);
  auto* pure = M().GetUI<UI_IF_PureGame>("PureGame");
  // The level is read before answering, because the answer moves it on.
  const int level = Player().CurLevel();
  EXPECT_EQ(TextOf("PureGame", "LevelRibbon/Level"), "第" + std::to_string(level) + "关");
  const int right = Mode().LevelInfo()->CorrectAnswer.front();
  // This always picks a wrong choice: 2 when the right one is 1, otherwise 1. The path counts
  // choices from 1, as CorrectAnswer does.
  ASSERT_TRUE(Tap("PureGame/ChoiceBtnGroup/ChoiceBtn" + std::to_string(right == 1 ? 2 : 1)));
  EXPECT_TRUE(pure->IsJudging());
  EXPECT_EQ(pure->Card().Marker(true)->Parent(), pure->Card().Choice(right)) << "a miss shows the right one too";
  // These frames let the judging end and the next level load. Even a wrong answer moves the player
  // on by one level.
  Frames(50);
  EXPECT_EQ(Player().CurLevel(), level + 1);
  EXPECT_EQ(TextOf("PureGame", "LevelRibbon/Level"), "第" + std::to_string(level + 1) + "关");
  Settle();
  EXPECT_TRUE(SentOf(Cmd::Upgrade).empty());
}

TEST_F(RewardFormsTest, AHintWithNoneLeftOnlySaysSo) {
  Close("Main");
  Show("PureGame");
  Frames(12);
  // With exactly one hint, the first tap uses it up and the second finds none. The count must then
  // stay at 0 and not drop to -1.
  GL_CoreData::instance().SetTipsCount(1);
  ASSERT_TRUE(Tap("PureGame/Hint"));
  EXPECT_EQ(TextOf("PureGame", "Hint/Badge/NumHint"), "0");
  auto* pure = M().GetUI<UI_IF_PureGame>("PureGame");
  const int right = Mode().LevelInfo()->CorrectAnswer.front();
  EXPECT_EQ(pure->Card().Marker(true)->Parent(), pure->Card().Choice(right)) << "the hint marks the right choice";
  ASSERT_TRUE(Tap("PureGame/Hint"));
  EXPECT_EQ(GL_CoreData::instance().TipsCount(), 0);
  EXPECT_EQ(Toasts().back(), "提示次数不足");
}

}  // namespace
}  // namespace quiztest

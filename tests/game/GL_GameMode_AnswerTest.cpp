// The quiz mode: which question a level shows, how a tap is judged, and how a level is settled
// with the server and handed to the reward and fail pop-ups.

#include "game/GL_GameMode_Answer.h"

#include <gtest/gtest.h>

#include <set>

#include "game/QuizFixture.h"
#include "platform/base/Log.h"
#include "protocol/EItemType.h"
#include "save/EPrefsKey.h"
#include "save/GL_PlayerPrefs.h"
#include "screens/Common/UI_IF_GetResult.h"
#include "screens/Game/UI_IF_Fail.h"
#include "screens/Game/UI_IF_GetReward.h"

namespace quiztest {
namespace {

using ELevelState = GL_GameMode::ELevelState;

// [SECTION] Rules without a screen

TEST(GL_GameMode_AnswerRows, LevelsCycleThroughTheTable) {
  // `row` is the expected table row, counted from 1.
  struct Case {
    int level, rows, row;
  };
  // Level 25 of 7 rows gives 25 mod 7 = 4, while level 20 of 10 gives the last row, 10, and not 0.
  // Levels below 1 fall back to row 1, and with an empty table the level number itself comes back.
  for (const Case& c : {Case{1, 10, 1}, Case{10, 10, 10}, Case{20, 10, 10}, Case{11, 10, 1}, Case{0, 10, 1},
                        Case{-3, 10, 1}, Case{25, 7, 4}, Case{5, 0, 5}}) {
    EXPECT_EQ(GL_GameMode_Answer::RowNumber(c.level, c.rows), c.row) << "level " << c.level << " of " << c.rows;
  }
}

// A mode that records which hooks its state changes run.
class RecordingMode : public GL_GameMode {
public:
  std::vector<std::string> hooks;
  void DoPlaying() override { hooks.push_back("Playing"); }
  void DoFail() override { hooks.push_back("Fail"); }
  void DoSettleWait() override { hooks.push_back("SettleWait"); }
  void DoSettle() override { hooks.push_back("Settle"); }
};

TEST(GL_GameModeState, ANewStateRunsItsHookOnceAndRemembersTheOldOne) {
  RecordingMode mode;
  for (ELevelState s : {ELevelState::Playing, ELevelState::Playing, ELevelState::Fail, ELevelState::Settle1,
                        ELevelState::SettleWait, ELevelState::Settle2, ELevelState::None})
    mode.SetLevelState(s);
  // Seven calls leave four hooks: the repeated Playing runs nothing, and neither do Settle1 and
  // None. Settle comes after SettleWait in the list, so it belongs to Settle2.
  EXPECT_EQ(mode.hooks, (std::vector<std::string>{"Playing", "Fail", "SettleWait", "Settle"}));
  EXPECT_EQ(mode.LevelState(), ELevelState::None);
  EXPECT_EQ(mode.LastLevelState(), ELevelState::Settle2);
  EXPECT_EQ(mode.Timer(), 60);
}

// [SECTION] A level against the server

class QuizModeTest : public QuizFixture {
protected:
  // Captures from before the set-up on, so a test can look for calls that show only in the log.
  platform::Log::Capture log;
};

TEST_F(QuizModeTest, ARightAnswerIsSettledAfterTheMarkerAndItsRewardOpensTheRewardForm) {
  StartAt(1);
  // Replies are scripted before the tap, so they are ready when the request goes out. Type 3 is
  // cash, which the form reports as Bogus, and 40 is its amount.
  Answer(Cmd::Upgrade, {Reward(3, 40)});
  const TableAnswerInfoData question = *Mode().LevelInfo();
  const int right = question.CorrectAnswer.front();
  EXPECT_TRUE(TapChoice(right));
  EXPECT_TRUE(Shown("NetLoading")) << "the answer is covered while it is judged";
  EXPECT_TRUE(SentOf(Cmd::Upgrade).empty()) << "nothing goes out before the marker has shown";
  platform::GameObject* marker = MainForm()->Card().Marker(true);
  // The marker is moved under the tapped choice, so its parent tells which answer was marked.
  EXPECT_EQ(marker->Parent(), MainForm()->Card().Choice(right));
  ASSERT_TRUE(PumpUntil([] { return Shown("GetReward"); }));
  EXPECT_FALSE(Shown("NetLoading"));
  auto upgrades = SentOf(Cmd::Upgrade);
  ASSERT_EQ(upgrades.size(), 1u);
  EXPECT_EQ(JsonHelper::GetJsonValue(upgrades[0], "type"), "3");
  EXPECT_EQ(SessIdOf(upgrades[0]), Mode().SettleId());
  auto* form = M().GetUI<SUIFW::Diplomats::Game::UI_IF_GetReward>("GetReward");
  EXPECT_EQ(form->Type(), EItemType::Bogus);
  EXPECT_EQ(form->Amount(), 40);
  // The level advances with the server's reply, before the player has taken the reward from the
  // form.
  EXPECT_EQ(Player().CurLevel(), 2);
  EXPECT_EQ(Player().UserDayLevel(), 1);
  EXPECT_EQ(Mode().RightCount(), 1);
  EXPECT_FALSE(SentOf(Cmd::TaskConfig).empty()) << "the task list follows a settled level";
}

TEST_F(QuizModeTest, AnUnansweredSettlementIsResentWithTheSameIdAndPaysOnce) {
  StartAt(3);
  // The first reply carries no reward, the second is lost; the third settles.
  Answer(Cmd::Upgrade, {R"({"code":200,"data":{}})", "hang", Reward(1, 100)});
  EXPECT_TRUE(TapChoice(Mode().LevelInfo()->CorrectAnswer.front()));
  ASSERT_TRUE(PumpUntil([this] { return SentOf(Cmd::Upgrade).size() == 1; }));
  // Lets the reply without a reward be handled, so the checks below see the mode waiting for its
  // next try.
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Mode().IsSettling());
  EXPECT_EQ(Player().CurLevel(), 3) << "a reply without a reward settles nothing";
  // The cover is lifted although the level is still settling, so it is the settling state that has
  // to hold off further taps.
  EXPECT_FALSE(Shown("NetLoading"));

  // While it is settling, a second tap judges nothing and sends nothing.
  EXPECT_TRUE(TapChoice(1));
  EXPECT_TRUE(TapChoice(2));
  EXPECT_FALSE(Shown("NetLoading"));
  EXPECT_EQ(Toasts().size(), 1u);

  // Every 5 s it asks again, the same question under the same id, until a reward arrives.
  Frames(5 * 40 + 2);
  // The frames above are 5 s at 40 frames a second, plus two. The request they lead to is left
  // hanging, so yet another has to follow before a reward can open the form.
  ASSERT_TRUE(PumpUntil([] { return Shown("GetReward"); }, 2000));
  const auto upgrades = SentOf(Cmd::Upgrade);
  ASSERT_GE(upgrades.size(), 3u);
  // Equal ids collapse in the set, so a size of 1 means that the resends all carried the first id.
  std::set<std::string> ids;
  for (const std::string& body : upgrades) ids.insert(SessIdOf(body));
  EXPECT_EQ(ids.size(), 1u) << "one settlement id for the question";
  EXPECT_FALSE(Mode().IsSettling());
  EXPECT_EQ(Player().CurLevel(), 4) << "the level advanced once";
  // Counted once the level is settled; the 6 s that follow are longer than the 5 s between tries,
  // so a loop still running would add a request.
  const size_t sentWhenSettled = SentOf(Cmd::Upgrade).size();
  Frames(6 * 40);
  Settle();
  EXPECT_EQ(SentOf(Cmd::Upgrade).size(), sentWhenSettled) << "the loop stopped";
}

TEST_F(QuizModeTest, AWrongAnswerIsSentOnceAndItsReplyOpensTheFailForm) {
  StartAt(2);
  Answer(Cmd::Upgrade, {Reward(1, 50)});
  const TableAnswerInfoData question = *Mode().LevelInfo();
  // Choices are numbered from 1, so this picks 2 when the right one is 1, and 1 otherwise.
  const int wrong = question.CorrectAnswer.front() == 1 ? 2 : 1;
  EXPECT_TRUE(TapChoice(wrong));
  EXPECT_EQ(MainForm()->Card().Marker(false)->Parent(), MainForm()->Card().Choice(wrong));
  ASSERT_TRUE(PumpUntil([] { return Shown("Fail"); }));
  // Longer than the 5 s resend interval of a right answer, to show that a wrong one starts no such
  // loop.
  Frames(6 * 40);
  Settle();
  EXPECT_EQ(SentOf(Cmd::Upgrade).size(), 1u);
  // A wrong answer moves the level on as well; only the count of right answers stays.
  EXPECT_EQ(Player().CurLevel(), 3);
  EXPECT_EQ(Mode().RightCount(), 0);
}

TEST_F(QuizModeTest, AWrongAnswerWithoutAReplyMayBeAnsweredAgainUnderTheSameId) {
  StartAt(2);
  Answer(Cmd::Upgrade, {"hang", Reward(1, 50)});
  const std::string id = Mode().SettleId();
  const int right = Mode().LevelInfo()->CorrectAnswer.front();
  EXPECT_TRUE(TapChoice(right == 1 ? 2 : 1));
  // Waits until the first request is out. Its reply never comes, so the question stays unsettled
  // and keeps its id.
  ASSERT_TRUE(PumpUntil([this] { return SentOf(Cmd::Upgrade).size() == 1; }));
  EXPECT_EQ(Mode().SettleId(), id) << "the question is still the same";
  // This tap is judged, unlike one made while a right answer is settling.
  EXPECT_TRUE(TapChoice(right));
  ASSERT_TRUE(PumpUntil([] { return Shown("GetReward"); }));
  ASSERT_EQ(SentOf(Cmd::Upgrade).size(), 2u);
  EXPECT_EQ(SessIdOf(SentOf(Cmd::Upgrade)[1]), id);
}

TEST_F(QuizModeTest, TakingTheRewardShowsTheNextQuestionAndCreditsItOnce) {
  StartAt(1);
  Answer(Cmd::Upgrade, {Reward(3, 150)});
  // Only the ID is kept, because LevelInfo() gives another question once the reward is taken.
  const int firstId = Mode().LevelInfo()->ID;
  EXPECT_TRUE(TapChoice(Mode().LevelInfo()->CorrectAnswer.front()));
  ASSERT_TRUE(PumpUntil([] { return Shown("GetReward"); }));
  auto* form = M().GetUI<SUIFW::Diplomats::Game::UI_IF_GetReward>("GetReward");
  form->Confirm();
  form->Confirm();  // a second press of a closing form pays nothing more
  Frames(2);
  // Crediting both presses would make this 300. The amount is in hundredths of a yuan, so the
  // toast below reads 1.5.
  EXPECT_EQ(Player().Bogus(), 150);
  EXPECT_NE(Mode().LevelInfo()->ID, firstId);
  EXPECT_FALSE(Mode().IsSettled());
  EXPECT_NE(std::find(Toasts().begin(), Toasts().end(), "恭喜！获得1.5元现金通关奖励。"), Toasts().end());
}

// `type` and `num` make up the settlement's reward, `value` is the choice handed to Continue(),
// and the last four fields are what must come of it.
struct TakeCase {
  const char* what;
  int type, num;
  int value;       // 1: doubled by a video, 2: plain
  int coinsAfter;  // the doubled reply pays 300 coins
  int fenAfter;
  bool asksDouble;
  const char* toast;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
// bytes, so it has to stay in the namespace of TakeCase.
void PrintTo(const TakeCase& c, std::ostream* os) { *os << c.what; }

class QuizTakeTest : public QuizModeTest, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(QuizTakeTest, TheRewardHandOffCreditsWhatTheChoiceEarned) {
  const TakeCase& c = GetParam();
  StartAt(3);
  // Scripted for the plain cases too, so a doubling asked for by mistake would also show as 300
  // coins.
  Answer(Cmd::UpgradeDouble, {Reward(1, 300)});
  Mode().CreateLevel(3);
  // As a settled level leaves it: the reward of the last settlement.
  Answer(Cmd::Upgrade, {Reward(c.type, c.num)});
  EXPECT_TRUE(TapChoice(Mode().LevelInfo()->CorrectAnswer.front()));
  ASSERT_TRUE(PumpUntil([] { return Shown("GetReward"); }));
  // Called directly instead of through the form's buttons, so the case tests the hand-off alone.
  Mode().Continue(c.value);
  ASSERT_TRUE(Settle());
  Frames(2);
  EXPECT_EQ(Player().Coin(), c.coinsAfter);
  EXPECT_EQ(Player().Bogus(), c.fenAfter);
  EXPECT_EQ(SentOf(Cmd::UpgradeDouble).size(), c.asksDouble ? 1u : 0u);
  if (c.asksDouble) {
    // The level played was 3, but settling it has already moved the player to 4, and that is the
    // number the request carries.
    EXPECT_EQ(JsonHelper::GetJsonValue(SentOf(Cmd::UpgradeDouble)[0], "level"), "4");
  }
  EXPECT_NE(std::find(Toasts().begin(), Toasts().end(), c.toast), Toasts().end()) << ::testing::PrintToString(Toasts());
}

// For doubled coins the balance ends at 300 and not at 420: the server's doubled amount takes the
// place of the plain 120.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuizTakeTest,
    ::testing::Values(TakeCase{"plain coins", 1, 120, 2, 120, 0, false, "恭喜！获得120金币通关奖励。"},
                      TakeCase{"plain cash", 3, 150, 2, 0, 150, false, "恭喜！获得1.5元现金通关奖励。"},
                      TakeCase{"doubled coins", 1, 120, 1, 300, 0, true, "恭喜！获得300金币"},
                      // Cash is credited here and the video adds the server's coins.
                      TakeCase{"doubled cash", 3, 150, 1, 300, 150, true, "恭喜！获得1.5元现金通关奖励。"}));

TEST_F(QuizModeTest, ThePassiveAdCounterCyclesOneToFourFromLevelFiveOnly) {
  // A Vip player's counter moves without a video, so the cycle can be read straight from GetRed().
  StartAt(3, 0, 0, static_cast<int>(CostState::Vip));
  Player().SetidiomConjCoinReward(1);
  Mode().GetRed(2);
  EXPECT_EQ(Player().idiomConjCoinReward(), 1) << "no passive ad before level 5";
  Player().SetCurLevel(5);
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    Mode().GetRed(2);
    seen.push_back(Player().idiomConjCoinReward());
  }
  // Starting from 1, the counter climbs to 4 and wraps to 1, never reaching 0 or 5.
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1, 2}));
  Mode().GetRed(1);
  EXPECT_EQ(Player().idiomConjCoinReward(), 2) << "not after a doubled reward";
}

TEST_F(QuizModeTest, APlayerBelowVipWatchesThePassiveVideoBeforeTheCounterMoves) {
  StartAt(8, 0, 0, static_cast<int>(CostState::Low));
  Player().SetidiomConjCoinReward(3);
  Mode().GetRed(2);
  // The counter waits for the video's result, which AdResult() delivers below.
  EXPECT_EQ(Player().idiomConjCoinReward(), 3);
  EXPECT_EQ(sdk.FirstArgsOf("displayAd"), (std::vector<std::string>{"GetDoubleReward"}));
  AdResult("GetDoubleReward", true);
  EXPECT_EQ(Player().idiomConjCoinReward(), 4);
  // Clears the recorded calls, so that the next check sees only the ad shown from here on.
  sdk.calls.clear();
  Mode().GetRed(2);  // 4 % 4 == 0: a low-value player gets the interstitial
  EXPECT_EQ(sdk.FirstArgsOf("displayAd"), (std::vector<std::string>{"AllDialog"}));
  // The interstitial is not waited for: the counter wraps from 4 to 1 with no ad result delivered.
  EXPECT_EQ(Player().idiomConjCoinReward(), 1);
}

TEST_F(QuizModeTest, TheNewPlayerRewardIsAskedForOnLevelTwoUntilItWasReceived) {
  StartAt(1);
  Answer(Cmd::Upgrade, {Reward(1, 10)});
  EXPECT_TRUE(TapChoice(Mode().LevelInfo()->CorrectAnswer.front()));
  ASSERT_TRUE(PumpUntil([] { return Shown("GetReward"); }));
  M().GetUI<SUIFW::Diplomats::Game::UI_IF_GetReward>("GetReward")->Confirm();
  EXPECT_EQ(Player().CurLevel(), 2);
  bool asked = false;
  // The request for the new player reward is recognised by its log line, so changing that text
  // breaks this test.
  for (const platform::LogLine& line : log.Lines()) asked |= line.text.find("GetNewPlayerReward(true)") != std::string::npos;
  EXPECT_TRUE(asked);
}

TEST_F(QuizModeTest, ATapWithoutAQuestionDoesNothing) {
  StartAt(1);
  // StartAt() has set up the screen and the server, but this second mode has no rows, so its tap
  // must neither raise the cover nor send a settlement.
  GL_GameMode_Answer empty;  // no table copied in: no question to judge
  empty.CreateLevel(1);
  empty.UI_Choice(1, nullptr);
  Frames(20);
  EXPECT_FALSE(Shown("NetLoading"));
  EXPECT_TRUE(SentOf(Cmd::Upgrade).empty());
}

}  // namespace
}  // namespace quiztest

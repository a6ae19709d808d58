// The main screen: the question card for each kind of question, the four pages and the top bar,
// the task page's video coins and task list, the milestone slider and the minors' countdown.

#include "screens/Main/UI_IF_Main.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/LevelMedia.h"
#include "game/QuizFixture.h"
#include "platform/base/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/GL_CoreData.h"

namespace quiztest {
namespace {

using SUIFW::Diplomats::Main::EDragRedpackState;
using SUIFW::Diplomats::Main::UI_IF_Main;

// Runs the main screen on the quiz fixture. The log is captured for the whole test, and the media
// folder stands in for downloaded files.
class MainScreenTest : public QuizFixture {
protected:
  void TearDown() override {
    // The hook may hold a lambda that uses this fixture, so it is cleared before the fixture goes
    // away.
    LevelMedia::DownloadFolder() = nullptr;
    QuizFixture::TearDown();
  }
  static std::string Text(platform::Text* t) { return t ? t->GetText() : std::string("?"); }
  // Paths start below the main form, unlike those given to Tap, which start with "Main/". A
  // missing node fails the test without stopping it and reads as "?".
  static std::string TextAt(const std::string& path) {
    platform::GameObject* node = MainForm()->GetGameObject()->Find(path);
    EXPECT_NE(node, nullptr) << path;
    auto* text = node ? node->GetComponent<platform::Text>() : nullptr;
    return text ? text->GetText() : std::string("?");
  }
  // A node counts as visible only if its parents are active too, so parts of a hidden page are
  // hidden as well.
  static bool Visible(platform::GameObject* node) { return node && node->ActiveInHierarchy(); }
  static bool VisibleAt(const std::string& path) { return Visible(MainForm()->GetGameObject()->Find(path)); }
  // Builds a question that is not taken from the table. What the title means depends on the type:
  // an idiom ID for type 1, a poem ID with a line number for type 3. Type 2 uses the picture name.
  static TableAnswerInfoData Question(int type, std::string title, std::string picture = {}) {
    TableAnswerInfoData q;
    q.ID = 900;
    q.Type = type;
    q.TitleText = std::move(title);
    q.Select1 = "画蛇添足";
    q.Select2 = "画龙点睛";
    q.CorrectAnswer = {1};
    q.Picture = std::move(picture);
    return q;
  }
  static SUIFW::Diplomats::Game::QuestionCard& Card() { return MainForm()->Card(); }
  bool Logged(const std::string& part) const {
    for (const platform::LogLine& line : log.Lines())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
  bool Tap(const std::string& path) { return static_cast<bool>(platform::TestDriver::Tap(path)); }

  ScratchDir media;
  platform::Log::Capture log;
};

// [SECTION] The question card

TEST_F(MainScreenTest, EachKindOfQuestionShowsItsOwnPartOfTheCard) {
  StartAt(1);
  auto& card = Card();
  const TableIdiomInfoData& idiom = DataModuleManager::instance().TableIdiomInfoData_Dictionary().RowAt(0);
  // The title holds only the ID; the card looks the explanation up in the idiom table, where the
  // expected text comes from too.
  TableAnswerInfoData explain = Question(1, std::to_string(idiom.ID));
  card.Show(&explain);
  EXPECT_TRUE(Visible(card.ExplainText()->GetGameObject()));
  EXPECT_EQ(Text(card.ExplainText()), idiom.Explain);
  EXPECT_EQ(TextAt("PageControl/AnswerPage/ChoiceBtnGroup/ChoiceBtn1/ChoiceText1"), "画蛇添足");

  TableAnswerInfoData empty = Question(1, "");
  card.Show(&empty);
  EXPECT_FALSE(Visible(card.ExplainText()->GetGameObject())) << "no explanation: only the choices";
  EXPECT_FALSE(Visible(card.PoetryText()->GetGameObject()));

  // A type without a part of its own shows just the choices, even though its title looks like an
  // ID.
  TableAnswerInfoData other = Question(7, "1");
  card.Show(&other);
  EXPECT_FALSE(Visible(card.ExplainText()->GetGameObject()));
  EXPECT_FALSE(Visible(card.PoetryText()->GetGameObject()));
  EXPECT_FALSE(Visible(card.Picture()->GetGameObject()));
  EXPECT_EQ(TextAt("PageControl/AnswerPage/ChoiceBtnGroup/ChoiceBtn2/ChoiceText2"), "画龙点睛");
}

TEST_F(MainScreenTest, APoemShowsItsFourLinesWithOneToComplete) {
  StartAt(1);
  const TableAncientPoetryData& poem = DataModuleManager::instance().TableAncientPoetryData_Dictionary().RowAt(0);
  // The title is the poem's ID, a dash and the number of the line to complete, so "-2" blanks the
  // second line.
  TableAnswerInfoData q = Question(3, std::to_string(poem.ID) + "-2");
  Card().Show(&q);
  ASSERT_TRUE(Visible(Card().PoetryText()->GetGameObject()));
  EXPECT_FALSE(Visible(Card().ExplainText()->GetGameObject()));
  EXPECT_EQ(Text(Card().PoetryText()), poem.TheFirst + "\n" + SUIFW::Diplomats::Game::QuestionCard::BlankLine(poem.TheSecond) +
                                           "\n" + poem.TheThird + "\n" + poem.TheFourth);
  // The characters of the line become ten underscores in colour, while the closing punctuation
  // stays outside the tag.
  EXPECT_EQ(SUIFW::Diplomats::Game::QuestionCard::BlankLine("低头思故乡。"),
            "<color=#b50005>__________</color>。");
}

TEST_F(MainScreenTest, APictureQuestionShowsItsPictureOrGoesOnWithoutIt) {
  std::filesystem::create_directories(std::filesystem::path(media.Path()) / "Picture");
  // The question names its picture without folder or extension: "fixture" is found as
  // Picture/fixture.png under the download folder.
  std::filesystem::copy_file(std::string(IQ_TEST_DATA_DIR) + "/render/halves.png",
                             std::filesystem::path(media.Path()) / "Picture" / "fixture.png");
  LevelMedia::DownloadFolder() = [this] { return media.Path(); };
  StartAt(1);
  auto& card = Card();
  TableAnswerInfoData shown = Question(2, "", "fixture");
  card.Show(&shown);
  ASSERT_TRUE(Visible(card.Picture()->GetGameObject()));
  EXPECT_NE(card.Picture()->GetSprite(), nullptr);

  // A missing picture must not block the question: the choices still appear, and the log names the
  // file.
  TableAnswerInfoData missing = Question(2, "", "no_such_picture");
  card.Show(&missing);
  EXPECT_FALSE(Visible(card.Picture()->GetGameObject()));
  EXPECT_EQ(TextAt("PageControl/AnswerPage/ChoiceBtnGroup/ChoiceBtn1/ChoiceText1"), "画蛇添足");
  EXPECT_TRUE(Logged("no_such_picture"));
}

TEST_F(MainScreenTest, TheCounterNamesTheLevel) {
  StartAt(12);
  EXPECT_EQ(TextAt("PageControl/AnswerPage/UserLevelRibbon/UserLevel"), "第<color=#f58c3e>12</color>题");
}

// [SECTION] Pages

TEST_F(MainScreenTest, TheWithdrawPageHidesTheTopBarAndTheOtherPagesBringItBack) {
  StartAt(1);
  // The bar is not part of the form's pages, so its own active flag is checked.
  platform::GameObject* bar = M().GetMainUp()->GetGameObject();
  ASSERT_TRUE(Tap("Main/Bottom/WithDrawToggle"));
  EXPECT_TRUE(MainForm()->IsWithdrawPageShown());
  EXPECT_FALSE(bar->ActiveSelf());
  EXPECT_TRUE(VisibleAt("PageControl/WithdrawPage"));
  EXPECT_FALSE(VisibleAt("PageControl/AnswerPage"));
  // The first tap leaves the withdraw page and has to bring the bar back; the next two check that
  // it stays.
  for (const char* tab : {"TaskPageToggle", "ActivityPageToggle", "AnswerPageToggle"}) {
    ASSERT_TRUE(Tap(std::string("Main/Bottom/") + tab));
    EXPECT_TRUE(bar->ActiveSelf()) << tab;
    EXPECT_FALSE(MainForm()->IsWithdrawPageShown()) << tab;
  }
  // ChangePage takes page names, not the names of the tabs. A name it does not know leaves the
  // current page open.
  MainForm()->ChangePage("Task");
  EXPECT_TRUE(VisibleAt("PageControl/TaskCoinPage"));
  MainForm()->ChangePage("Elsewhere");
  EXPECT_TRUE(VisibleAt("PageControl/TaskCoinPage"));
  MainForm()->ChangePage("Main");
  EXPECT_TRUE(VisibleAt("PageControl/AnswerPage"));
}

TEST_F(MainScreenTest, TasksAreListedClaimableFirstAndTheBadgeCountsThem) {
  // The reply is set up before the start, so it is ready when the screen asks for its tasks.
  Answer(Cmd::TaskConfig,
         {R"({"code":200,"data":{"tasks":[{"id":1,"status":1},{"id":2,"status":3},{"id":3,"status":2},{"id":4,"status":4}]}})"});
  StartAt(1);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(Tap("Main/Bottom/TaskPageToggle"));
  ASSERT_TRUE(Settle());
  std::vector<int> ids;
  for (const Net_CB_TaskArr& task : MainForm()->Tasks()) ids.push_back(task.id);
  // Status 2 is claimable and comes first, then 3, still in progress, then 1. Task 4 with status 4
  // is not listed at all.
  EXPECT_EQ(ids, (std::vector<int>{3, 2, 1}));
  EXPECT_TRUE(MainForm()->ShowTask());
  // The badge counts only what can be claimed, here task 3.
  EXPECT_EQ(TextAt("Bottom/TaskPageToggle/Dot/TipsText"), "1");
}

TEST_F(MainScreenTest, AClaimableTaskIsClaimedThroughItsVideoAndReported) {
  Answer(Cmd::TaskConfig, {R"({"code":200,"data":{"tasks":[{"id":4,"type":29,"condition":1,"progress":1,"status":2,"winRewards":[{"type":1,"num":500}]},{"id":1,"type":26,"condition":10,"progress":3,"status":3,"winRewards":[{"type":3,"num":150}]}]}})"});
  StartAt(1);
  ASSERT_TRUE(Tap("Main/Bottom/TaskPageToggle"));
  ASSERT_TRUE(Settle());
  Frames(2);
  platform::GameObject* content = MainForm()->GetGameObject()->Find("PageControl/TaskCoinPage/UI_OBJ_Task/TaskList/Panel/Viewport/Content");
  ASSERT_NE(content, nullptr);
  // The rows below are fetched by index, so both must exist.
  ASSERT_GE(content->ChildCount(), 2u);
  auto text = [](platform::GameObject* row, const char* name) {
    return row->FindDeep(name)->GetComponent<platform::Text>()->GetText();
  };
  platform::GameObject* login = content->Child(0);
  platform::GameObject* levels = content->Child(1);
  EXPECT_EQ(text(login, "TaskDescription"), "每日登录");
  EXPECT_EQ(text(login, "Btn_Text"), "领奖励");
  // Progress 1 of 1 is complete and shows as MAX, while 3 of 10 below shows both numbers.
  EXPECT_EQ(text(login, "TaskPlan_Count"), "MAX");
  EXPECT_EQ(text(levels, "TaskDescription"), "通关10次");
  EXPECT_EQ(text(levels, "TaskPlan_Count"), "<color=#cf0400>3</color>/10");
  // Reward type 3 is an amount in hundredths of a yuan, so 150 reads as 1.5元.
  EXPECT_EQ(text(levels, "Task_Count"), "1.5元");
  EXPECT_EQ(text(levels, "Btn_Text"), "去完成");

  // The pattern names no row. The claim reported below carries taskId 4, so the button it reaches
  // has to be the first row's.
  ASSERT_TRUE(static_cast<bool>(platform::TestDriver::Tap("*/TaskGet_Btn")));
  ASSERT_TRUE(Shown("GetNormal"));
  Frames(12);
  ASSERT_TRUE(Tap("GetNormal/Panel/BtnSure"));
  // Plays the part of the ad SDK reporting a watched video; the claim waits for this result.
  AdResult("NormalGetCoin", true);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Player().Coin(), 500) << "credited once, by the claim pop-up";
  ASSERT_EQ(SentOf(Cmd::TaskReward).size(), 1u);
  EXPECT_EQ(JsonHelper::GetJsonValue(SentOf(Cmd::TaskReward)[0], "taskId"), "4");
  // The row is read through the pointer taken before the claim, so the list must update and move
  // its rows rather than rebuild them.
  EXPECT_EQ(text(login, "Btn_Text"), "已领取");
  EXPECT_EQ(login->SiblingIndex(), static_cast<int>(content->ChildCount()) - 1) << "a claimed task goes to the end";
}

TEST_F(MainScreenTest, TheVideoCoinButtonWithNoPlaysLeftSaysToWait) {
  Answer(Cmd::VideoRedConfig, {R"({"code":200,"data":{"videoRedLimit":0,"videoRedSize":5}})"});
  StartAt(1);
  ASSERT_TRUE(Tap("Main/Bottom/TaskPageToggle"));
  ASSERT_TRUE(Settle());
  Frames(2);
  // A limit of 0 means no plays left today, which is a state of its own beside the cool-down.
  EXPECT_EQ(MainForm()->BtnState(), EDragRedpackState::Exhaust);
  EXPECT_EQ(TextAt("PageControl/TaskCoinPage/UI_OBJ_Task/VideoCoin/Panel/TimesTips"), "今日剩余<color=#ff0000>0</color>次");
  ASSERT_TRUE(Tap("Main/PageControl/TaskCoinPage/UI_OBJ_Task/VideoCoin/Panel/GoTask_Btn"));
  EXPECT_EQ(Toasts().back(), "冷却中，请稍等");
  // The tap must stop at the toast and never ask the SDK for an ad.
  EXPECT_TRUE(sdk.FirstArgsOf("displayAd").empty());
}

TEST_F(MainScreenTest, AVideoCoinClaimOpensTheResultAndTheButtonCoolsDown) {
  Answer(Cmd::VideoRedConfig, {R"({"code":200,"data":{"videoRedLimit":3,"videoRedSize":5,"intervalTime":60}})"});
  Answer(Cmd::VideoRedGet, {Reward(1, 500)});
  StartAt(1);
  ASSERT_TRUE(Tap("Main/Bottom/TaskPageToggle"));
  ASSERT_TRUE(Settle());
  ASSERT_EQ(MainForm()->BtnState(), EDragRedpackState::Can);
  ASSERT_TRUE(Tap("Main/PageControl/TaskCoinPage/UI_OBJ_Task/VideoCoin/Panel/GoTask_Btn"));
  EXPECT_EQ(sdk.FirstArgsOf("displayAd"), (std::vector<std::string>{"TaskPageGetCoin"}));
  AdResult("TaskPageGetCoin", true);
  // The result opens only after the server has answered the claim, so the test pumps until it
  // shows.
  ASSERT_TRUE(PumpUntil([] { return Shown("GetResult"); }));
  ASSERT_EQ(SentOf(Cmd::VideoRedGet).size(), 1u);
  // The claim tells the server that the video was watched.
  EXPECT_EQ(JsonHelper::GetJsonValue(SentOf(Cmd::VideoRedGet)[0], "isView"), "1");
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(Tap("GetResult/Panel/BtnSure"));
  // The button state is read once the result has been confirmed and the follow-up work has
  // settled.
  ASSERT_TRUE(Settle());
  Frames(2);
  EXPECT_EQ(MainForm()->BtnState(), EDragRedpackState::CD) << "the claim started the cool-down";
  EXPECT_EQ(Player().Coin(), 500);
}

// [SECTION] Milestones

TEST_F(MainScreenTest, TheMilestoneSliderCountsTheLevelsStillToGo) {
  Answer(Cmd::PlayerControl, {R"({"code":200,"data":{"milepost":1,"newWin":1,"hasBougs":2,"growth":2,"production":2}})"});
  Answer(Cmd::MilestoneConfig,
         {R"({"code":200,"data":{"lastGroupLevel":0,"mileposts":[{"id":1,"level":20,"status":2,"winRewards":[{"type":3,"num":30}]},{"id":2,"level":20000,"status":2,"winRewards":[{"type":1,"num":3000}]}]}})"});
  StartAt(8);
  // Both replies are requested by hand and must arrive before RefreshPosition, which draws the
  // slider from the player data.
  Player().GetPlayerControl();
  Player().GetMilestoneConfig(nullptr);
  ASSERT_TRUE(Settle());
  MainForm()->RefreshPosition();
  ASSERT_TRUE(MainForm()->LevelReward());
  EXPECT_TRUE(VisibleAt("PageControl/AnswerPage/SmallLevelSlider"));
  // The first milestone is at level 20 and the player is on level 8, so 12 levels remain.
  EXPECT_EQ(TextAt("PageControl/AnswerPage/SmallLevelSlider/Text"), "还差<color=#fdff3c>12关</color>即可领取奖励");
  EXPECT_EQ(TextAt("PageControl/AnswerPage/SmallLevelSlider/Track/FillText"), "8/20");
  EXPECT_EQ(TextAt("PageControl/AnswerPage/SmallLevelSlider/Button/Text"), "0.3元");

  ASSERT_TRUE(Tap("Main/PageControl/AnswerPage/SmallLevelSlider/Button"));
  EXPECT_EQ(Toasts().back(), "关卡数不足");

  // Changing the level does not redraw the slider by itself, so RefreshPosition follows each
  // change.
  Player().SetCurLevel(20);
  MainForm()->RefreshPosition();
  EXPECT_EQ(TextAt("PageControl/AnswerPage/SmallLevelSlider/Text"), "点击金币即可领取！");
  EXPECT_EQ(TextAt("PageControl/AnswerPage/SmallLevelSlider/Track/FillText"), "MAX");

  // The argument is the milestone's index, not its id. With the first one claimed the slider moves
  // on to level 20000, which is 19980 levels away and is shown as 10000.
  Player().MarkMilestoneClaimed(0);
  MainForm()->RefreshPosition();
  EXPECT_EQ(TextAt("PageControl/AnswerPage/SmallLevelSlider/Text"), "还差<color=#fdff3c>10000关</color>即可领取奖励")
      << "a distance above 10000 shows as 10000";
}

// [SECTION] Minors

TEST_F(MainScreenTest, AMinorSeesWhatIsLeftOfTheDaysPlayTime) {
  GL_CoreData::instance().SetNonage(true);
  // The time already played is kept in seconds. 85 minutes are 5100 seconds, and the 05:00 left
  // below completes a day's limit of 90 minutes. Both values are set before the start, so the
  // screen opens with them.
  GL_CoreData::instance().SetAntiTime(85 * 60);
  StartAt(1);
  Frames(2);
  EXPECT_TRUE(VisibleAt("PageControl/AnswerPage/Anti"));
  EXPECT_EQ(TextAt("PageControl/AnswerPage/Anti/Text"), "05:00");
}

}  // namespace
}  // namespace quiztest

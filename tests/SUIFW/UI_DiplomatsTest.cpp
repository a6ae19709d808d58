#include "SUIFW/UI_Diplomats.h"

#include "SUIFW/FormsFixture.h"
#include "core/GL_GameEvent.h"
#include "platform/driver/TestDriver.h"
#include "save/GL_CoreData.h"
#include "platform/base/Log.h"

using formstest::FormsFixture;
using SUIFW::UI_Diplomats;

namespace {

class UI_DiplomatsTest : public FormsFixture {
protected:
  void SetUp() override {
    FormsFixture::SetUp();
    AddForm("Main");
    AddForm("Loading");
    AddForm("Splash");
    AddForm("Bar", R"("layer": "Fixed")");
    AddForm("Dialog", R"("layer": "PopUp", "mask": "Dark")");
    Boot();
  }
  // Announces a game state the way the root does and lets the bus deliver it.
  void Enter(EGameState state) {
    GL_GameEvent::instance().SendEvent(EEventID::GameState, MakeEventParam(state));
    Step(1);
  }
  static UI_Diplomats& D() { return UI_Diplomats::instance(); }
};

TEST_F(UI_DiplomatsTest, EachGameStateBringsItsScreen) {
  struct Case {
    EGameState state;
    const char* shows;  // null: nothing opens
  };
  const Case cases[] = {
      {EGameState::Loading, "Loading"}, {EGameState::Splash, "Splash"}, {EGameState::GameMain, "Main"},
      {EGameState::None, "Main"},       {EGameState::Playing, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    D().CloseAllUIContainFix();
    Enter(c.state);
    EXPECT_EQ(M().ShowCurrentUIFormsCount(), c.shows ? 1u : 0u);
    if (c.shows) {
      EXPECT_TRUE(M().IsShow(c.shows));
    }
  }
}

TEST_F(UI_DiplomatsTest, EnteringTheMainStateClosesEveryFormButTheFixedOnes) {
  D().ShowUI("Bar");
  D().ShowUI("Loading");
  D().ShowUI("Dialog");
  Enter(EGameState::GameMain);
  EXPECT_TRUE(M().IsShow("Bar"));
  EXPECT_TRUE(M().IsShow("Main"));
  EXPECT_FALSE(M().IsShow("Loading"));
  EXPECT_FALSE(M().IsShow("Dialog"));
}

TEST_F(UI_DiplomatsTest, TheMainPageRunsTheGuideSequenceAndTheFirstVisitClearsTheFirstGameFlag) {
  struct Case {
    bool startGame;      // the main page was not shown yet
    bool guideStarts;
    bool firstGameAfter;  // GL_CoreData::_isFirstGame, set before
  };
  const Case cases[] = {
      {true, false, false},  // first visit, no guide waiting: the first game is over
      {true, true, true},    // a guide starts: it stays the first game until the guide is done
      {false, false, true},  // later visits leave it to the level guide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.startGame << c.guideStarts);
    bool startGame = c.startGame;
    int triggers = 0;
    std::function<void()> onGuideEnd;
    D().GetHooks().startGameFlag = [&startGame]() -> bool& { return startGame; };
    D().GetHooks().triggerMainGuide = [&](std::function<void()> done) {
      ++triggers;
      onGuideEnd = std::move(done);
      return c.guideStarts;
    };
    GL_CoreData::instance()._isFirstGame = true;
    Enter(EGameState::GameMain);
    EXPECT_EQ(triggers, 1);
    EXPECT_FALSE(startGame);
    EXPECT_EQ(GL_CoreData::instance()._isFirstGame, c.firstGameAfter);
    // The guide's end runs the same step again, which may start the next guide.
    ASSERT_TRUE(onGuideEnd);
    onGuideEnd();
    EXPECT_EQ(triggers, 2);
  }
}

TEST_F(UI_DiplomatsTest, ScriptsOpenAndCloseFormsByName) {
  using platform::TestScript;
  auto run = [](const std::string& text) {
    auto commands = TestScript::Parse(text, "t.script");
    EXPECT_TRUE(commands.ok()) << commands.error();
    return TestScript::Run(commands.value(), "t.script");
  };
  EXPECT_TRUE(run("show Dialog\n").ok());
  EXPECT_TRUE(M().IsShow("Dialog"));
  EXPECT_TRUE(run("close Dialog\n").ok());
  EXPECT_FALSE(M().IsShow("Dialog"));

  platform::Log::Capture capture;  // the form manager names the entry that is missing
  auto missing = run("show Nowhere\n");
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "has no entry \"Nowhere\""));
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("no form 'Nowhere'"), std::string::npos) << missing.error();
  auto unopened = run("close Splash\n");
  ASSERT_FALSE(unopened.ok());
  EXPECT_NE(unopened.error().find("'Splash' was never shown"), std::string::npos) << unopened.error();
}

}  // namespace

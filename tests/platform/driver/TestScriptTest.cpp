/*
 * Checks the script language that drives the game in tests. Text is parsed into commands that keep
 * their line numbers, and running them steps engine frames and acts on GameObjects found by path.
 * Taps, drags and text reads go through hooks that a test installs, so it decides what they do.
 * Errors come back as values carrying the source name and line, such as `s:6:`.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/driver/TestDriver.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class TestScriptTest : public iqtest::EngineFixture {
protected:
  void TearDown() override {
    // Hooks may hold references to locals of the test body, which are gone by now, so they are
    // dropped before the engine is torn down.
    TestDriver::SetHooks({});
    EngineFixture::TearDown();
  }
};

TEST_F(TestScriptTest, ParsesArgumentsWithTheLastTakingTheRestOfTheLine) {
  auto r = TestScript::Parse("# comment\n\nframes 3\ntype */Answer 画蛇 添足\nexpect-text \"Main Panel/Title\" \"第 1 关\"\r\n"
                             "log done now\n",
                             "s");
  ASSERT_TRUE(r) << r.error();
  ASSERT_EQ(r->size(), 4u);
  EXPECT_EQ((*r)[0].line, 3);
  EXPECT_EQ((*r)[1].args, (std::vector<std::string>{"*/Answer", "画蛇 添足"}));
  EXPECT_EQ((*r)[2].args, (std::vector<std::string>{"Main Panel/Title", "第 1 关"}));
  EXPECT_EQ((*r)[3].args, (std::vector<std::string>{"done now"}));
}

TEST_F(TestScriptTest, BadLinesFailAtLoadWithTheirLineNumber) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"frames 1\nclick Start\n", "s:2: unknown command 'click'"},
      {"tap\n", "s:1: missing argument; usage: tap PATH"},
      {"frames 1 2\n", "s:1: too many arguments"},
      {"type OnlyPath\n", "s:1: missing argument; usage: type PATH TEXT"},
      {"frames 3\nwait soon\n", "s:2: 'soon' is not a number of seconds"},
      {"frames -1\n", "s:1: '-1' is not a frame count"},
      {"\n\ndrag */List 0 up\n", "s:3: 'up' is not a distance"},
      {"drag */List 10\n", "s:1: missing argument; usage: drag PATH DX DY"},
      {"wait-shown Main/Start\n", "s:1: missing argument; usage: wait-shown SECONDS PATH"},
      {"wait-shown soon Main/Start\n", "s:1: 'soon' is not a number of seconds"},
      {"wait-text 5 Main/Title\n", "s:1: missing argument; usage: wait-text SECONDS PATH TEXT"},
      {"wait-idle -1\n", "s:1: '-1' is not a number of seconds"},
  };
  for (const auto& c : cases) {
    auto r = TestScript::Parse(c.text, "s");
    ASSERT_FALSE(r) << c.text;
    EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
  }
}

TEST_F(TestScriptTest, RunStepsFramesAndTimeAndStopsAtTheFirstFailure) {
  GameObject* main = GameObject::Create("Main");
  GameObject::Create("Title", main);
  std::string tapped, dragged;
  TestDriver::SetHooks({.tap = [&](GameObject& g) { tapped = g.Path(); return true; },
                        .type = {},
                        .drag = [&](GameObject& g, float dx, float dy) {
                          dragged = Cat(g.Path(), " by ", dx, ",", dy);
                          return true;
                        },
                        .readText = [](GameObject& g) -> std::optional<std::string> { return g.Name() + "!"; },
                        .screenshot = {}});
  auto cmds = TestScript::Parse("frames 4\nwait 0.5\ntap */Title\ndrag */Title 0 -120.5\n"
                                "expect-text Main/Title Title!\nexpect-text Main/Title Other\nframes 100\n",
                                "s");
  ASSERT_TRUE(cmds);
  Log::Capture cap;
  auto r = TestScript::Run(*cmds, "s");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "s:6: expect-text failed: 'Main/Title' shows 'Title!', expected 'Other'");
  EXPECT_EQ(Time::FrameCount(), 24u) << "4 frames and 0.5 s at 40 fps; nothing after the failure";
  EXPECT_EQ(tapped, "Main/Title");
  EXPECT_EQ(dragged, "Main/Title by 0,-120.5");
}

// Makes a node appear after a number of frames, as a reply that opens a form would.
class AppearsLater : public Copyable<AppearsLater> {
public:
  explicit AppearsLater(int frames) : _frames(frames) {}
  void Update(float) override {
    // Equality holds on the update that takes the counter from 1 to 0; later updates go negative
    // and add no second node. A start of 0 would miss it, as the first decrement gives -1.
    if (--_frames == 0) GameObject::Create("Arrived", GetGameObject());
  }

private:
  int _frames;
};

TEST_F(TestScriptTest, RealTimeWaitsEndWhenTheConditionHoldsOrFailWithWhatTheyWaitedFor) {
  GameObject* main = GameObject::Create("Main");
  main->AddComponent<AppearsLater>(30);
  TestDriver::SetHooks({.tap = {},
                        .type = {},
                        .drag = {},
                        .readText = [](GameObject& g) -> std::optional<std::string> { return g.Name(); },
                        .screenshot = {}});
  // Nothing is busy, and the text matches once the node exists, so the first and last waits cost
  // no frames and the total stays at 30.
  auto cmds = TestScript::Parse("wait-idle 5\nwait-shown 30 Main/Arrived\nwait-text 5 Main/Arrived Arrived\n", "s");
  ASSERT_TRUE(cmds) << cmds.error();
  auto r = TestScript::Run(*cmds, "s");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(Time::FrameCount(), 30u) << "just the frames until the node came";

  cmds = TestScript::Parse("wait-hidden 0.05 Main/Arrived\nlog not reached\n", "s");
  ASSERT_TRUE(cmds) << cmds.error();
  r = TestScript::Run(*cmds, "s");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "s:1: wait-hidden failed: timed out after 0.05 s waiting until 'Main/Arrived' is hidden");

  bool busy = true;
  TestDriver::SetBusyCheck([&] { return busy; });
  EXPECT_FALSE(TestDriver::IsIdle()) << "the game's own waiting requests count";
  busy = false;
  EXPECT_TRUE(TestDriver::IsIdle());
  // The check refers to the local `busy`, so it is removed before the test returns.
  TestDriver::SetBusyCheck(nullptr);
}

TEST_F(TestScriptTest, FindSeesShownNodesOnly) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* layer = GameObject::Create("Normal", canvas);
  GameObject* form = GameObject::Create("Main", layer);
  GameObject* button = GameObject::Create("Start", form);
  EXPECT_EQ(TestDriver::Find("Main/Start"), button) << "a path may start at a form below the scene root";
  EXPECT_EQ(TestDriver::Find("Canvas/Normal/Main"), form);
  EXPECT_EQ(TestDriver::Find("*/Start"), button);
  // Only the form is switched off; the button counts as hidden through its parent, for a named
  // path and a wildcard alike.
  form->SetActive(false);
  EXPECT_EQ(TestDriver::Find("Main/Start"), nullptr);
  EXPECT_EQ(TestDriver::Find("*/Start"), nullptr);
  auto r = TestDriver::ExpectActive("Main/Start");
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("no shown node"), std::string::npos);
}

}  // namespace

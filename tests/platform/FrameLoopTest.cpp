/*
 * Checks the engine's frame loop through what components and hooks write down: the order of
 * phases, scaled time, pause and quit, exceptions, and changes made while a frame is running. The
 * engine fixture supplies the frames, and the tests compare a list of events or a counter
 * afterwards. The last tests send messages through the Java bridge and check that the loop hands
 * them to named objects during a frame.
 */
#include <gtest/gtest.h>

#include "platform/JavaBridge.h"
#include "platform/base/Log.h"
#include "platform/Routine.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class FrameLoopTest : public iqtest::EngineFixture {
protected:
  std::vector<std::string> log;  // outlives the objects that write to it
};

// Records, in one list, when the update, routine and hook phases of each frame run.
struct PhaseProbe : Component {
  std::vector<std::string>* log;
  explicit PhaseProbe(std::vector<std::string>* l) : log(l) {}
  void Update(float) override { log->push_back("update"); }
  // An endless coroutine: each resume writes one entry and then suspends until the next frame, so
  // a single frame gives a single "routine".
  Routine Loop() {
    for (;;) {
      log->push_back("routine");
      co_await NextFrame{};
    }
  }
};

TEST_F(FrameLoopTest, OneFrameRunsPhasesInFixedOrder) {
  Engine& e = Engine::Instance();
  // The hooks are added in a mixed order on purpose, so the expected list can come from the phases
  // and not from the order of adding.
  const std::pair<FramePhase, const char*> phases[] = {
      {FramePhase::Render, "render"}, {FramePhase::Events, "events"},       {FramePhase::Layout, "layout"},
      {FramePhase::Pointer, "pointer"}, {FramePhase::EndOfFrame, "end"},   {FramePhase::Animation, "animation"},
      {FramePhase::Tweens, "tweens"}};
  for (auto& [phase, name] : phases) e.AddHook(phase, name, [this, n = name] { log.push_back(n); });
  auto* probe = GameObject::Create("P")->AddComponent<PhaseProbe>(&log);
  probe->StartRoutine(probe->Loop());
  // Drops whatever setup wrote, so that the list holds one frame alone.
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"events", "pointer", "update", "routine", "animation", "tweens",
                                           "layout", "render", "end"}));
}

TEST_F(FrameLoopTest, TimeScaleSlowsScaledTimeOnly) {
  Time::SetTimeScale(0.5f);
  Frames(40);
  // 40 frames make 1.0 second of real time, 0.025 each; at scale 0.5 game time reaches 0.5. The
  // frame count is not scaled.
  EXPECT_NEAR(Time::GameTime(), 0.5, 1e-4);
  EXPECT_NEAR(Time::RealTime(), 1.0, 1e-4);
  EXPECT_EQ(Time::FrameCount(), 40u);
  Time::SetTimeScale(-3);
  // A negative scale is raised to 0, so game time can stop but not run backwards.
  EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(FrameLoopTest, PauseAndResumeAreToldOnceEach) {
  GameObject::Create("A")->AddComponent<iqtest::Recorder>(&log, "a");
  // The recorder writes entries when it is added; clearing leaves just the pause calls. Of the
  // three calls the repeated true changes nothing and is not passed on.
  log.clear();
  Engine::Instance().NotifyPause(true);
  Engine::Instance().NotifyPause(true);
  Engine::Instance().NotifyPause(false);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Pause", "a:Resume"}));
}

TEST_F(FrameLoopTest, QuitStopsTheLoopAfterTheFrame) {
  struct Quitter : Component {
    int n = 0;
    void Update(float) override {
      if (++n == 3) Application::Quit(4);
    }
  };
  auto* q = GameObject::Create("Q")->AddComponent<Quitter>();
  // The loop must return after the third of 100 frames, with the value given to Quit as its exit
  // code.
  Engine::Instance().RunFrames(100);
  EXPECT_EQ(q->n, 3);
  EXPECT_EQ(Engine::Instance().ExitCode(), 4);
}

TEST_F(FrameLoopTest, ThrowingUpdateIsLoggedAndOthersStillRun) {
  struct Thrower : Component {
    void Update(float) override { throw std::runtime_error("boom"); }
  };
  GameObject::Create("T")->AddComponent<Thrower>();
  auto* r = GameObject::Create("R")->AddComponent<iqtest::Recorder>(&log, "r");
  Log::Capture cap;
  Frames(2);
  // Two updates in two frames: the exception ended neither the frame it was thrown in nor the one
  // after it.
  EXPECT_EQ(r->updates, 2);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "boom"));
}

TEST_F(FrameLoopTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    std::vector<std::string>* log;
    bool done = false;
    void Update(float) override {
      if (done) return;
      // Set so that later updates add no further recorder, which would put more entries in the
      // log.
      done = true;
      GetGameObject()->AddComponent<iqtest::Recorder>(log, "new");
    }
  };
  auto* s = GameObject::Create("S")->AddComponent<Spawner>();
  s->log = &log;
  Frames(1);
  // Awake and OnEnable belong to adding the component and run in the same frame; its first Update
  // has to wait for the next one.
  EXPECT_EQ(log, (std::vector<std::string>{"new:Awake", "new:OnEnable"}));
  Frames(1);
  EXPECT_EQ(log.back(), "new:Update");
}

TEST_F(FrameLoopTest, HookRemovedFromInsideAHookStopsRunning) {
  Engine& e = Engine::Instance();
  int calls = 0;
  Engine::HookId id = 0;
  // The hook needs its own id, which AddHook returns after the lambda has been built, so id is
  // captured by reference and filled in before the first frame.
  id = e.AddHook(FramePhase::Layout, "once", [&] {
    ++calls;
    e.RemoveHook(id);
  });
  Frames(3);
  EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

class JavaMessageTest : public iqtest::EngineFixture {};

// Accepts one method name; returning false for others tells the sender's side that the message was
// not handled.
struct SdkReceiver : Component {
  std::vector<std::string> got;
  bool ReceiveMessage(const std::string& method, const std::string& text) override {
    if (method != "onAdClosed") return false;
    got.push_back(text);
    return true;
  }
};

TEST_F(JavaMessageTest, MessagesReachTheNamedObjectOnTheNextFrame) {
  auto* r = GameObject::Create("GL_SDK")->AddComponent<SdkReceiver>();
  JavaBridge::SendMessage("GL_SDK", "onAdClosed", "{\"site\":1}");
  EXPECT_TRUE(r->got.empty());
  Frames(1);
  EXPECT_EQ(r->got, (std::vector<std::string>{"{\"site\":1}"}));
  Log::Capture cap;
  JavaBridge::SendMessage("GL_SDK", "noSuchMethod", "x");
  JavaBridge::SendMessage("Nobody", "onAdClosed", "x");
  Frames(1);
  // One warning for an object that exists but does not know the method, one for an object that
  // does not exist.
  EXPECT_EQ(cap.Count(LogLevel::Warning), 2u);
}

TEST_F(JavaMessageTest, AThrowingHandlerIsLoggedAndLaterMessagesStillArrive) {
  struct Fussy : SdkReceiver {
    bool ReceiveMessage(const std::string& method, const std::string& text) override {
      if (text == "bad") throw std::runtime_error("unreadable report");
      return SdkReceiver::ReceiveMessage(method, text);
    }
  };
  auto* r = GameObject::Create("GL_SDK")->AddComponent<Fussy>();
  JavaBridge::SendMessage("GL_SDK", "onAdClosed", "bad");
  // Queued behind the bad message for the same frame, so it arrives only if the exception does not
  // end the delivery.
  JavaBridge::SendMessage("GL_SDK", "onAdClosed", "first");
  Log::Capture cap;
  EXPECT_NO_THROW(Frames(1));
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "unreadable report"));
  EXPECT_EQ(cap.Count(LogLevel::Warning), 0u);  // it reached its receiver: not "dropped"
  JavaBridge::SendMessage("GL_SDK", "onAdClosed", "second");
  Frames(1);
  EXPECT_EQ(r->got, (std::vector<std::string>{"first", "second"}));
}

}  // namespace

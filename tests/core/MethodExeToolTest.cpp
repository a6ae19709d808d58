/*
 * Exercises delayed, repeated and unscaled calls and routines by stepping the engine and comparing
 * the frame numbers on which callbacks ran. The expected numbers show a frame of 0.025 s, so 1 s
 * is 40 frames, and a count that begins at 0 in each test. A handler is identified by its target
 * and method together, and when two are due at once they fire on successive frames, which shifts
 * some expected numbers by one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CoreFixture.h"
#include "core/MethodExeTool.h"
#include "core/ToolScript.h"
#include "platform/base/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

using namespace platform;

namespace coretest {
namespace {

// Records the frame of every call it receives.
struct Calls {
  std::vector<uint64_t> frames;
  void Hit() { frames.push_back(Time::FrameCount()); }
  void Other() { frames.push_back(Time::FrameCount()); }
  // Builds a new handler each time; cancelling and re-registering still work because handlers are
  // matched by target and method, not by identity.
  MethodExeTool::Handler H() { return MethodExeTool::Handler(this, &Calls::Hit); }
};

using Frames_ = std::vector<uint64_t>;

class MethodExeToolTest : public CoreFixture {};

TEST_F(MethodExeToolTest, LivesOnAPersistentObjectNamedMethodExeTool) {
  ToolScript& s = MethodExeTool::script();
  EXPECT_EQ(s.GetGameObject()->Name(), "MethodExeTool");
  EXPECT_EQ(s.GetGameObject()->GetScene(), SceneManager::PersistentScene());
  EXPECT_EQ(&MethodExeTool::script(), &s);
}

TEST_F(MethodExeToolTest, InvokeFiresOnceAfterItsDelay) {
  Calls c;
  MethodExeTool::Invoke(c.H(), 1);
  Frames(39);
  EXPECT_TRUE(c.frames.empty());
  Frames(100);
  EXPECT_EQ(c.frames, (Frames_{40}));
  EXPECT_EQ(MethodExeTool::script().HandlerCount(), 0u);
}

TEST_F(MethodExeToolTest, SecondHandlerDueInTheSameFrameFiresOneFrameLater) {
  Calls a, b;
  MethodExeTool::Invoke(a.H(), 1);
  MethodExeTool::Invoke(b.H(), 1);
  Frames(45);
  EXPECT_EQ(a.frames, (Frames_{40}));
  EXPECT_EQ(b.frames, (Frames_{41}));
}

TEST_F(MethodExeToolTest, LoopCallsNextFrameThenEveryIntervalUntilCancelled) {
  Calls c;
  // A count of -1 means no limit. 5 s is 200 frames.
  MethodExeTool::Loop(c.H(), 5, -1);
  Frames(400);
  // The first call keeps the overflow of its frame, so the next ones land on 200, 400.
  EXPECT_EQ(c.frames, (Frames_{1, 200, 400}));
  MethodExeTool::CancelInvoke(c.H());
  Frames(400);
  EXPECT_EQ(c.frames.size(), 3u);
}

TEST_F(MethodExeToolTest, LoopWithACountStopsAndIsDropped) {
  Calls c;
  MethodExeTool::Loop(c.H(), 0.5f, 3);
  Frames(200);
  // 0.5 s is 20 frames; the first call, on frame 1, counts towards the 3.
  EXPECT_EQ(c.frames, (Frames_{1, 20, 40}));
  EXPECT_EQ(MethodExeTool::script().HandlerCount(), 0u);
}

TEST_F(MethodExeToolTest, RegisteringAgainRestartsTheDelay) {
  Calls c;
  MethodExeTool::Invoke(c.H(), 1);
  Frames(20);
  MethodExeTool::Invoke(c.H(), 1);
  EXPECT_EQ(MethodExeTool::script().HandlerCount(), 1u);
  Frames(100);
  // The second Invoke at frame 20 starts the delay afresh: 20 + 40 = 60.
  EXPECT_EQ(c.frames, (Frames_{60}));
}

TEST_F(MethodExeToolTest, SameTargetOtherMethodIsAnotherHandler) {
  Calls c;
  MethodExeTool::Invoke(c.H(), 1);
  MethodExeTool::Invoke(MethodExeTool::Handler(&c, &Calls::Other), 1);
  MethodExeTool::CancelInvoke(c.H());
  Frames(60);
  EXPECT_EQ(c.frames, (Frames_{40}));
}

TEST_F(MethodExeToolTest, CallbackThatReschedulesItselfKeepsRetrying) {
  struct Retry {
    std::vector<uint64_t> frames;
    void Tick() {
      frames.push_back(Time::FrameCount());
      // Registers the same handler while it is being called; the new entry has to outlive the
      // removal of the one that just fired.
      MethodExeTool::Invoke(MethodExeTool::Handler(this, &Retry::Tick), 1);
    }
  } r;
  MethodExeTool::Invoke(MethodExeTool::Handler(&r, &Retry::Tick), 1);
  Frames(120);
  EXPECT_EQ(r.frames, (Frames_{40, 80, 120}));
}

TEST_F(MethodExeToolTest, ScaledDelaysStopWithTimeButInvokeDTDoesNot) {
  Calls scaled;
  int real = 0;
  // Only the scaled delay stops; InvokeDT still fires on the 40th frame.
  Time::SetTimeScale(0);
  MethodExeTool::Invoke(scaled.H(), 1);
  MethodExeTool::InvokeDT([&real] { ++real; }, 1);
  Frames(39);
  EXPECT_EQ(real, 0);
  Frames(1);
  EXPECT_EQ(real, 1);
  Frames(60);
  EXPECT_TRUE(scaled.frames.empty());
}

TEST_F(MethodExeToolTest, ThrowingCallbackIsLoggedAndDropped) {
  struct Bad {
    void Fail() { throw std::runtime_error("bad retry"); }
  } bad;
  Calls c;
  MethodExeTool::Invoke(MethodExeTool::Handler(&bad, &Bad::Fail), 1);
  MethodExeTool::Invoke(c.H(), 1);
  Log::Capture capture;
  Frames(45);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "bad retry"));
  // Both were due on frame 40; the throwing one took that turn, so this one runs on 41.
  EXPECT_EQ(c.frames, (Frames_{41}));
  EXPECT_EQ(MethodExeTool::script().HandlerCount(), 0u);
}

Routine CountFrames(int* n) {
  for (;;) {
    ++*n;
    co_await NextFrame{};
  }
}

TEST_F(MethodExeToolTest, RoutineRunsUntilStoppedAndSurvivesSceneLoads) {
  SceneManager::Register("Game", [](Scene&) {});
  int n = 0;
  RoutineHandle h = MethodExeTool::StartRoutine(CountFrames(&n));
  SceneManager::LoadScene("Game");
  Frames(3);
  // One count on starting, before any frame passes, plus one for each of the 3 frames.
  EXPECT_EQ(n, 4);
  MethodExeTool::StopRoutine(h);
  EXPECT_FALSE(h.IsRunning());
  Frames(3);
  EXPECT_EQ(n, 4);
  MethodExeTool::StopRoutine(RoutineHandle{});  // a null handle is fine
}

}  // namespace
}  // namespace coretest

/*
 * Drives coroutines hosted by components through a simulated engine, one stepped frame at a time.
 * A routine runs inside StartRoutine up to its first wait, and later frames resume it once that
 * wait is met. The tests cover the kinds of wait, nesting, exceptions and the ways a routine ends
 * early. Results come back through pointers to locals of the test, so those locals must outlive
 * the routine's last resume.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/Routine.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class RoutineTest : public iqtest::EngineFixture {
protected:
  Component* Host(const char* name = "Host") { return GameObject::Create(name)->AddComponent<Component>(); }
};

// Records the frame number at the start and after each of the n waits, so a full run leaves n + 1
// entries.
Routine Steps(std::vector<uint64_t>* frames, int n) {
  for (int i = 0; i < n; ++i) {
    frames->push_back(Time::FrameCount());
    co_await NextFrame{};
  }
  frames->push_back(Time::FrameCount());
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
  std::vector<uint64_t> frames;
  RoutineHandle h = Host()->StartRoutine(Steps(&frames, 2));
  EXPECT_EQ(frames, (std::vector<uint64_t>{0}));
  // One frame more than the two waits need, which shows that a finished routine adds nothing
  // further.
  Frames(3);
  EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1, 2}));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(RoutineRunner::RunningCount(), 0u);
}

Routine WaitThenMark(float seconds, bool real, bool* done) {
  if (real) co_await WaitRealSeconds{seconds};
  else co_await WaitSeconds{seconds};
  *done = true;
}

TEST_F(RoutineTest, ScaledAndRealWaitsFollowTheirClocks) {
  struct Case {
    bool real;
    float scale;
    int framesUntilDone;  // at 40 fps
  };
  // One second at 40 fps is 40 frames. At scale 0.5 a scaled wait gains only 0.0125 s per frame
  // and needs 80, while a real wait still needs 40.
  for (Case c : {Case{false, 1, 40}, Case{true, 1, 40}, Case{false, 0.5f, 80}, Case{true, 0.5f, 40}}) {
    Engine::ResetForTests();
    Time::SetTimeScale(c.scale);
    bool done = false;
    Host()->StartRoutine(WaitThenMark(1.0f, c.real, &done));
    // Stopping one frame short pins the exact frame of the resume, not just that it happens
    // eventually.
    Frames(c.framesUntilDone - 1);
    EXPECT_FALSE(done) << "real=" << c.real << " scale=" << c.scale;
    Frames(1);
    EXPECT_TRUE(done) << "real=" << c.real << " scale=" << c.scale;
  }
}

Routine UntilFlag(const bool* flag, int* resumedAt) {
  co_await WaitUntil{[flag] { return *flag; }};
  *resumedAt = static_cast<int>(Time::FrameCount());
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFrameTheConditionHolds) {
  bool flag = false;
  int at = -1;
  Host()->StartRoutine(UntilFlag(&flag, &at));
  Frames(5);
  EXPECT_EQ(at, -1);
  flag = true;
  // Five frames have already run, so the condition is first seen true on frame 6.
  Frames(1);
  EXPECT_EQ(at, 6);
}

TEST_F(RoutineTest, DiesWithItsHost) {
  std::vector<uint64_t> frames;
  Component* host = Host();
  RoutineHandle h = host->StartRoutine(Steps(&frames, 100));
  Frames(2);
  GameObject::Destroy(host->GetGameObject());
  Frames(1);
  EXPECT_FALSE(h.IsRunning());
  // The count is taken after the frame that carries out the destroy, because the routine may still
  // be resumed during that frame.
  size_t seen = frames.size();
  Frames(3);
  EXPECT_EQ(frames.size(), seen);
}

TEST_F(RoutineTest, DeactivatingHostObjectStopsItButDisablingComponentDoesNot) {
  std::vector<uint64_t> a, b;
  Component* h1 = Host("A");
  Component* h2 = Host("B");
  RoutineHandle r1 = h1->StartRoutine(Steps(&a, 100));
  RoutineHandle r2 = h2->StartRoutine(Steps(&b, 100));
  h1->GetGameObject()->SetActive(false);
  h2->SetEnabled(false);
  Frames(2);
  EXPECT_FALSE(r1.IsRunning());
  EXPECT_TRUE(r2.IsRunning());
  // One entry from the start and one from each of the two frames: disabling the component left the
  // routine running.
  EXPECT_EQ(b.size(), 3u);
}

TEST_F(RoutineTest, StopFromOutsideAndFromInside) {
  std::vector<uint64_t> frames;
  Component* host = Host();
  RoutineHandle h = host->StartRoutine(Steps(&frames, 100));
  host->StopRoutine(h);
  host->StopRoutine(h);  // twice is harmless
  // A handle that refers to no routine is accepted too.
  host->StopRoutine(RoutineHandle{});
  EXPECT_FALSE(h.IsRunning());
  Frames(2);
  EXPECT_EQ(frames.size(), 1u);

  struct Self : Component {
    RoutineHandle me;
    int runs = 0;
    Routine Body() {
      for (;;) {
        // The first pass runs inside StartRoutine, before me is assigned, so the stop has to come
        // on a later pass. Stopping does not cut the body off here: it runs on to the next
        // co_await and is not resumed from there, which leaves runs at 3.
        if (++runs == 3) StopRoutine(me);
        co_await NextFrame{};
      }
    }
  };
  auto* s = GameObject::Create("S")->AddComponent<Self>();
  s->me = s->StartRoutine(s->Body());
  Frames(5);
  EXPECT_EQ(s->runs, 3);
  EXPECT_FALSE(s->me.IsRunning());
}

Routine Child(std::vector<std::string>* log) {
  log->push_back("child start");
  co_await WaitSeconds{0.05f};
  log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log) {
  log->push_back("parent start");
  co_await Child(log);
  log->push_back("parent end");
}

TEST_F(RoutineTest, AwaitingARoutineResumesAfterItEnds) {
  std::vector<std::string> log;
  RoutineHandle h = Host()->StartRoutine(Parent(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  // A frame lasts 0.025 s, so the child's 0.05 s wait ends on the second frame. The parent resumes
  // one frame after the child ends, hence three entries now and the fourth after the next frame.
  Frames(2);
  EXPECT_EQ(log.size(), 3u);
  Frames(1);
  EXPECT_EQ(log.back(), "parent end");
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StoppingParentStopsAwaitedChild) {
  std::vector<std::string> log;
  RoutineHandle h = Host()->StartRoutine(Parent(&log));
  RoutineRunner::Stop(h);
  Frames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  EXPECT_EQ(RoutineRunner::RunningCount(), 0u);
}

Routine Throws() {
  // The wait moves the throw out of StartRoutine and into a stepped frame.
  co_await NextFrame{};
  throw std::runtime_error("bad routine");
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithALogLine) {
  Log::Capture cap;
  RoutineHandle h = Host()->StartRoutine(Throws());
  Frames(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "bad routine"));
}

}  // namespace

namespace {

class RoutineCaptureTest : public iqtest::EngineFixture {};

// The by-value parameter lives in the coroutine frame, so the reference captured by the second
// condition stays valid across the wait.
Routine UntilShared(std::shared_ptr<int> counter) {
  auto reached = [counter] { return ++*counter >= 3; };  // owns a copy: named, see WaitUntil
  co_await WaitUntil{reached};
  co_await WaitUntil{[&counter] { return *counter >= 3; }};
  ++*counter;
}

TEST_F(RoutineCaptureTest, WaitUntilConditionMayOwnWhatItCaptures) {
  auto counter = std::make_shared<int>(0);
  RoutineHandle h = GameObject::Create("H")->AddComponent<Component>()->StartRoutine(UntilShared(counter));
  Frames(5);
  EXPECT_FALSE(h.IsRunning());
  // The first condition counts up to 3 by being polled, the second already holds and changes
  // nothing, and the final increment makes 4.
  EXPECT_EQ(*counter, 4);
  EXPECT_EQ(counter.use_count(), 1) << "the routine let go of its condition";
}

}  // namespace

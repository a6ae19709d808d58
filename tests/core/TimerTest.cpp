/*
 * Runs Timer through countdowns, count-ups and wall-clock countdowns and compares the texts, hook
 * calls and end callbacks that come out. A test hands Timer a sink that appends to `texts`, steps
 * time with Frames, then looks at what was collected. A frame lasts 25 ms (80 of them make 2 s),
 * and the frame counts in the tests rest on that. Tests that need wall-clock time first swap the
 * clock for one built from a fixed base, the frame time and a gap, so background time can pass
 * without a frame.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/Timer.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/Time.h"

using namespace platform;
using namespace std::chrono_literals;

namespace coretest {
namespace {

class TimerTest : public CoreFixture {
protected:
  // A sink that records every text written to it while `shown` is true.
  TextSink Sink() {
    // Both lambdas hold `this`, so a test can flip `shown` in the middle of a countdown, and the
    // fixture must outlive every timer that uses the sink.
    return TextSink{[this](const std::string& s) { texts.push_back(s); }, [this] { return shown; }};
  }
  // A wall clock that moves with the frames, plus whatever the test adds as background time.
  void UseTestClock() {
    WallClock::SetSource([this] {
      auto frames = std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::duration<double>(Time::RealTime()));
      return kBase + frames + gap;
    });
  }
  // Goes to the background for `seconds` of wall-clock time in which no frame runs.
  void Background(std::chrono::seconds seconds) {
    Engine::Instance().NotifyPause(true);
    // The gap grows between the pause and the resume, so the wall clock has already jumped at the
    // resume while the frame time stood still.
    gap += seconds;
    Engine::Instance().NotifyPause(false);
  }

  static inline const WallClock::TimePoint kBase = WallClock::TimePoint{} + 1'700'000'000s;
  std::vector<std::string> texts;
  bool shown = true;
  std::chrono::seconds gap{0};
};

TEST_F(TimerTest, FirstTextFollowsTheFormatRules) {
  struct Case {
    int seconds, minutes, hours, showNumber;
    const char* expected;
  };
  // The fields run seconds first, like the arguments of StartCountdown. Hours show when they are
  // not zero or when showNumber is 3, and they may grow past two digits, as 100 h does.
  const Case cases[] = {
      {5, 2, 1, 0, "01:02:05"},  // 3725 s
      {5, 1, 0, 0, "01:05"},    {5, 0, 0, 0, "00:05"},    {5, 0, 0, 2, "00:05"},
      {5, 0, 0, 3, "00:00:05"}, {0, 10, 0, 0, "10:00"},   {0, 0, 0, 0, "00:00"},
      {59, 59, 23, 0, "23:59:59"}, {0, 0, 100, 0, "100:00:00"},
  };
  for (const Case& c : cases) {
    texts.clear();
    Timer t(nullptr);
    t.SetShowNumber(c.showNumber);
    t.StartCountdown(c.seconds, c.minutes, c.hours, nullptr, Sink());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), c.expected) << c.hours << "h " << c.minutes << "m " << c.seconds << "s #" << c.showNumber;
  }
}

TEST_F(TimerTest, LocalCountdownRunsDownAndEndsOnce) {
  Timer t(nullptr);
  int ends = 0;
  std::vector<int> seconds;
  t.OnCountdowning = [&seconds](int, int, int s) {
    // The hook runs far more often than the second changes, so repeats are dropped and just the
    // steps 2, 1, 0 remain.
    if (seconds.empty() || seconds.back() != s) seconds.push_back(s);
  };
  t.StartCountdown(2, 0, 0, [&ends] { ++ends; }, Sink());
  EXPECT_TRUE(t.IsCountdowning());
  Frames(80);  // 2 s: the last frame shows 00:00
  EXPECT_EQ(ends, 0);
  Frames(1);  // the end comes on the frame after
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(t.IsCountdowning());
  EXPECT_EQ(seconds, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(texts.back(), "00:00");
  size_t written = texts.size();
  Frames(10);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(texts.size(), written);
}

TEST_F(TimerTest, CountUpShowsElapsedTime) {
  Timer t(nullptr);
  bool over = false;
  t.StartTime(3, 0, 0, [&over] { over = true; }, Sink());
  EXPECT_EQ(texts.front(), "00:00");
  // 41 frames are 1.025 s, just past the first second; the next 100 bring the total to 3.525 s,
  // past the 3 s limit.
  Frames(41);
  EXPECT_EQ(texts.back(), "00:01");
  Frames(100);
  EXPECT_TRUE(over);
  EXPECT_EQ(texts.back(), "00:03");
}

TEST_F(TimerTest, HiddenTextIsNotWrittenButTheHookStillRuns) {
  Timer t(nullptr);
  int hookCalls = 0;
  t.OnCountdowning = [&hookCalls](int, int, int) { ++hookCalls; };
  shown = false;
  t.StartCountdown(10, 0, 0, nullptr, Sink());
  Frames(5);
  EXPECT_TRUE(texts.empty());
  // One call comes from StartCountdown itself, before any frame, and five from the frames.
  EXPECT_EQ(hookCalls, 6);
  shown = true;
  Frames(1);
  // Six frames leave 9.85 s, which is cut down to 9, not rounded to 10.
  EXPECT_EQ(texts, (std::vector<std::string>{"00:09"}));
}

TEST_F(TimerTest, StopEndsWithoutTheEndCallback) {
  Timer t(nullptr);
  bool over = false;
  t.StartCountdown(1, 0, 0, [&over] { over = true; }, Sink());
  Frames(5);
  t.Stop();
  EXPECT_FALSE(t.IsCountdowning());
  size_t written = texts.size();
  // 60 frames are 1.5 s, longer than the whole countdown, so an end that was still pending would
  // show up here.
  Frames(60);
  EXPECT_FALSE(over);
  EXPECT_EQ(texts.size(), written);
}

TEST_F(TimerTest, RoutineDiesWithItsOwner) {
  Component* owner = GameObject::Create("Screen")->AddComponent<Component>();
  Timer t(owner);
  bool over = false;
  t.StartCountdown(1, 0, 0, [&over] { over = true; }, Sink());
  GameObject::Destroy(owner->GetGameObject());
  Frames(80);
  EXPECT_FALSE(over);
  Log::Capture capture;
  // The Timer outlives its owner; a new start then logs a warning and leaves the timer idle.
  t.StartCountdown(1, 0, 0, nullptr, Sink());
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "owner"));
  EXPECT_FALSE(t.IsCountdowning());
}

TEST_F(TimerTest, EndCallbackCanStartTheNextRound) {
  Timer t(nullptr);
  int rounds = 0;
  // The function refers to itself by reference, so it has to live until the last round ends. The
  // third end makes `rounds` 3 and starts nothing more.
  std::function<void()> again = [&] {
    if (++rounds < 3) t.StartCountdown(1, 0, 0, again, Sink());
  };
  t.StartCountdown(1, 0, 0, again, Sink());
  Frames(200);
  EXPECT_EQ(rounds, 3);
  EXPECT_FALSE(t.IsCountdowning());
}

TEST_F(TimerTest, DeletingTheTimerFromItsEndCallbackIsSafe) {
  auto t = std::make_unique<Timer>(nullptr);
  bool over = false;
  t->StartCountdown(1, 0, 0, [&] { over = true; t.reset(); }, Sink());
  Frames(60);
  EXPECT_TRUE(over);
  EXPECT_EQ(t, nullptr);
}

TEST_F(TimerTest, GlobalCountdownCountsBackgroundTimeLocalDoesNot) {
  UseTestClock();
  std::vector<std::string> local, global;
  Timer l(nullptr, false), g(nullptr, true);
  l.StartCountdown(0, 1, 0, nullptr, TextSink{[&local](const std::string& s) { local.push_back(s); }});
  g.StartCountdown(0, 1, 0, nullptr, TextSink{[&global](const std::string& s) { global.push_back(s); }});
  Frames(1);
  EXPECT_EQ(local.back(), "00:59");
  EXPECT_EQ(global.back(), "00:59");
  Background(30s);
  Frames(1);
  EXPECT_EQ(local.back(), "00:59");
  // Two frames and the 30 s gap leave 29.95 s of the minute, shown as 29; the local timer has lost
  // the two frames alone.
  EXPECT_EQ(global.back(), "00:29");
}

TEST_F(TimerTest, GlobalCountdownEndsWhenTheWallClockPassesTheTarget) {
  UseTestClock();
  Timer g(nullptr, true);
  bool over = false;
  g.StartCountdown(0, 5, 0, [&over] { over = true; }, Sink());
  Frames(1);
  Background(299s);
  // 300 s less 299 s and two frames leaves 0.95 s: the text already reads 00:00, but the end waits
  // for the target itself.
  Frames(1);
  EXPECT_FALSE(over);
  EXPECT_EQ(texts.back(), "00:00");
  Frames(40);
  EXPECT_TRUE(over);
}

TEST_F(TimerTest, CountdownToADateTimeUsesTheWholeSecondsLeft) {
  UseTestClock();
  Timer t(nullptr);
  t.StartCountdown(WallClock::Now() + 90s + 500ms, nullptr, Sink());
  EXPECT_EQ(texts.front(), "01:30");
}

}  // namespace
}  // namespace coretest

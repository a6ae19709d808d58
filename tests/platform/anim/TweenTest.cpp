/*
 * Checks tweens from start to end: the values they write, when they complete, and what ends them
 * early. Most tests build one with Recorded, run frames of 1/32 s with Steps, then look at the
 * last value, the number of writes and the completion count. Timings are chosen so that a frame
 * count falls on an easy fraction, such as 8 frames for a quarter of a 1 s tween. Linear easing is
 * set wherever a value partway through is checked by plain proportion.
 */
#include "platform/anim/Tween.h"

#include <stdexcept>

#include "AnimTestSupport.h"
#include "platform/base/Log.h"

using namespace platform;

namespace {

class TweenTest : public iqtest::AnimFixture {
protected:
  // Records every value a tween writes and every completion.
  Tween Recorded(float from, float to, float duration) {
    return Tween::Float(from, to, duration, [this](float v) { values.push_back(v); }).OnComplete([this] { ++completed; });
  }
  // The recorded tweens stay at 0 or above, so -1 means that nothing has been written yet.
  float Last() const { return values.empty() ? -1 : values.back(); }
  std::vector<float> values;
  int completed = 0;
};

TEST_F(TweenTest, EaseOutQuadValuesAndASingleCompletion) {
  Tween t = Recorded(0, 100, 1).SetEase(Ease::OutQuad);
  Steps(8);
  EXPECT_NEAR(Last(), 43.75f, 1e-4);  // 1 - 0.75^2
  Steps(8);
  EXPECT_NEAR(Last(), 75, 1e-4);
  EXPECT_TRUE(t.IsActive());
  Steps(16);
  EXPECT_EQ(Last(), 100);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  // A finished tween must leave its target alone, so the number of writes is compared, which would
  // also show a repeat of the same end value.
  const size_t writes = values.size();
  Steps(10);
  EXPECT_EQ(values.size(), writes);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheRestOfThatFrameCounts) {
  Recorded(0, 100, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Steps(15);
  EXPECT_TRUE(values.empty()) << "nothing is written during the delay";
  // 24 frames make 0.75 s in all. Taking off the 0.5 s delay leaves 0.25 s of the move, hence 25.
  Steps(9);
  EXPECT_NEAR(Last(), 25, 1e-4);
}

TEST_F(TweenTest, KillStopsWritingWithoutCompletionUnlessAsked) {
  Tween a = Recorded(0, 100, 1).SetEase(Ease::Linear);
  Steps(8);
  a.Kill();
  const size_t writes = values.size();
  Steps(40);
  EXPECT_EQ(values.size(), writes);
  EXPECT_EQ(completed, 0);
  // The id is no longer running, so a second kill reports false.
  EXPECT_FALSE(Tween::Kill(a.Id()));

  Tween b = Recorded(0, 10, 1).SetEase(Ease::Linear);
  Steps(4);
  // With complete set, the kill writes the end value and runs the completion at once, with no
  // further step.
  EXPECT_TRUE(Tween::Kill(b.Id(), /*complete=*/true));
  EXPECT_EQ(Last(), 10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillFromItsOwnUpdateOnTheLastFrameSkipsCompletion) {
  Tween t = Recorded(0, 1, 0.25f);
  t.OnUpdate([this, id = t.Id()] {
    // The eighth write falls on the last frame, 8/32 = 0.25 s. OnUpdate runs after the setter but
    // before the completion, so a kill from here still prevents it.
    if (values.size() == 8) Tween::Kill(id);
  });
  Steps(12);
  EXPECT_EQ(values.size(), 8u);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, VectorAndColourTweensBlendEveryChannel) {
  Vec2 v2;
  Vec3 v3;
  Color c;
  Tween::Vector2({0, 10}, {10, 30}, 1, [&](Vec2 v) { v2 = v; }).SetEase(Ease::Linear);
  Tween::Vector3({0, 0, 0}, {4, 8, 16}, 1, [&](Vec3 v) { v3 = v; }).SetEase(Ease::Linear);
  Tween::Rgba(Color{0, 0, 0, 0}, Color{1, 0.5f, 0.25f, 1}, 1, [&](Color v) { c = v; }).SetEase(Ease::Linear);
  Steps(16);
  EXPECT_EQ(v2, (Vec2{5, 20}));
  EXPECT_EQ(v3, (Vec3{2, 4, 8}));
  EXPECT_EQ(c, (Color{0.5f, 0.25f, 0.125f, 0.5f}));
}

TEST_F(TweenTest, KillTargetEndsOnlyThatNodesTweens) {
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B");
  Tween::Move(a, {100, 0}, 1);
  Tween::Scale(a, {2, 2, 1}, 1);
  Tween::Move(b, {100, 0}, 1).SetEase(Ease::Linear);
  EXPECT_EQ(Tween::KillTarget(a), 2);
  Steps(16);
  // Both tweens on this node were killed before the first step, so its position never moved.
  EXPECT_EQ(a->Rect().AnchoredPosition().x, 0);
  EXPECT_NEAR(b->Rect().AnchoredPosition().x, 50, 1e-4);
}

TEST_F(TweenTest, HostDestroyedMidTweenEndsItSilently) {
  auto* host = GameObject::Create("Coin");
  Recorded(0, 100, 1).SetHost(host);
  Tween move = Tween::Move(host, {0, 300}, 1).OnComplete([this] { ++completed; });
  Steps(8);
  // One tween is tied to the node through SetHost, the other through its target; destroying the
  // node has to end both without their completions.
  GameObject::Destroy(host);
  const size_t writes = values.size();
  Steps(40);
  EXPECT_EQ(values.size(), writes);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, RealTimeTweenRunsWhileTimeScaleIsZero) {
  float scaled = -1;
  Tween::Float(0, 1, 0.5f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  Recorded(0, 1, 0.5f).SetEase(Ease::Linear).SetUnscaledTime();
  Time::SetTimeScale(0);
  Steps(16);
  EXPECT_EQ(Last(), 1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(scaled, 0) << "started, but no scaled time has passed";
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  struct Case {
    LoopType type;
    float at1_25, atEnd;
  };
  // At 1.25 s the second pass is a quarter done: Restart counts up again to 2.5, while Yoyo comes
  // back down from 10 to 7.5. The completion waits for the last pass, at 2 s.
  for (const Case& c : {Case{LoopType::Restart, 2.5f, 10}, Case{LoopType::Yoyo, 7.5f, 0}}) {
    values.clear();
    completed = 0;
    Recorded(0, 10, 1).SetEase(Ease::Linear).SetLoops(2, c.type);
    Steps(40);
    EXPECT_NEAR(Last(), c.at1_25, 1e-4);
    EXPECT_EQ(completed, 0);
    Steps(24);
    EXPECT_NEAR(Last(), c.atEnd, 1e-4);
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(TweenTest, NodeTweensStartFromTheValueWhenTheDelayEnds) {
  auto* node = GameObject::Create("Panel");
  node->Rect().SetAnchoredPosition({10, 0});
  Tween::Move(node, {110, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Steps(8);
  // This move falls inside the delay. The tween reads its start when the delay ends, so halfway it
  // stands at 50 + 60 / 2 = 80; a start read at creation would give 60.
  node->Rect().SetAnchoredPosition({50, 0});
  Steps(24);  // half way through the move, which started from 50
  EXPECT_NEAR(node->Rect().AnchoredPosition().x, 80, 1e-4);
}

TEST_F(TweenTest, FadeAndTintWriteTheGraphic) {
  auto* faded = GameObject::Create("Faded")->AddComponent<iqtest::TestGraphic>();
  auto* tinted = GameObject::Create("Tinted")->AddComponent<iqtest::TestGraphic>();
  Tween::Fade(faded->GetGameObject(), 0, 0.5f).SetEase(Ease::Linear);
  Tween::Tint(tinted->GetGameObject(), Color{0, 0, 0, 1}, 0.5f).SetEase(Ease::Linear);
  Steps(8);
  EXPECT_NEAR(faded->Alpha(), 0.5f, 1e-6);
  EXPECT_EQ(faded->GetColor().r, 1);
  EXPECT_NEAR(tinted->GetColor().g, 0.5f, 1e-6);
  Steps(8);
  EXPECT_EQ(faded->Alpha(), 0);
  EXPECT_EQ(tinted->GetColor(), (Color{0, 0, 0, 1}));

  Log::Capture capture;
  Tween none = Tween::Fade(GameObject::Create("Bare"), 0, 1);
  // A node without a Graphic gives a tween with id 0 that never runs, and chained setters on it
  // have no effect.
  EXPECT_EQ(none.Id(), 0u);
  EXPECT_FALSE(none.SetEase(Ease::Linear).IsActive());
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'Bare' has no Graphic"));
}

TEST_F(TweenTest, ACompletionMayStartTheNextTween) {
  Recorded(0, 1, 0.25f).SetEase(Ease::Linear).OnComplete([this] {
    ++completed;
    Recorded(1, 2, 0.25f).SetEase(Ease::Linear);
  });
  Steps(8);
  EXPECT_EQ(Last(), 1);
  // The follow-up tween starts from inside the completion and counts from the next frame, so 4
  // frames are 0.125 s of its 0.25 s.
  Steps(4);
  EXPECT_NEAR(Last(), 1.5f, 1e-5);
}

TEST_F(TweenTest, AThrowingSetterIsLoggedAndEndsOnlyItsTween) {
  Log::Capture capture;
  Tween::Float(0, 1, 1, [](float) { throw std::runtime_error("bad setter"); });
  Recorded(0, 1, 0.5f);
  Steps(16);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "bad setter"));
  // The throwing tween had half of its 1 s left, so an empty list shows that the exception ended
  // it rather than its time.
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, AnEngineResetForgetsRunningTweens) {
  Recorded(0, 1, 1);
  Engine::ResetForTests();
  EXPECT_EQ(Tween::ActiveCount(), 0u);
  Steps(40);
  EXPECT_TRUE(values.empty());
}

}  // namespace

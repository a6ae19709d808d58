/*
 * Plays clips on real scene objects and reads the resulting pose back from their transforms and
 * graphics. Play writes the first pose immediately, and each stepped frame then advances the clip
 * and applies its curves. With frames of 1/32 s and clips of 1 s, the number of steps gives the
 * normalized time directly, so 16 steps are the midpoint. The fixture holds one object with an
 * Animation, and the tests add clips to it before playing them by name.
 */
#include "platform/anim/Animation.h"

#include "AnimTestSupport.h"
#include "platform/base/Log.h"

using namespace platform;

namespace {

// 1 s: scale.x straight from 0 to 1, position.y eased out from 0 to 100.
AnimationClip OpenClip(WrapMode wrap = WrapMode::Once, std::string name = "Open") {
  AnimationClip clip(std::move(name), wrap);
  clip.AddCurve(AnimProperty::ScaleX, AnimationCurve::Linear(0, 0, 1, 1));
  clip.AddCurve(AnimProperty::PositionY, AnimationCurve::Eased(0, 0, 1, 100, Ease::OutQuad));
  return clip;
}

class AnimationTest : public iqtest::AnimFixture {
protected:
  void SetUp() override {
    // The base setup goes first, since the object and component below are created in the engine it
    // prepares. The engine owns both, so the fixture keeps plain pointers and deletes nothing.
    AnimFixture::SetUp();
    node = GameObject::Create("Popup");
    anim = node->AddComponent<Animation>();
  }
  GameObject* node = nullptr;
  Animation* anim = nullptr;
  float ScaleX() const { return node->Rect().LocalScale().x; }
  float PosY() const { return node->Rect().AnchoredPosition().y; }
};

TEST_F(AnimationTest, PoseAtKeysAndBetweenFollowsEachCurvesInterpolation) {
  anim->AddClip(OpenClip());
  // Values the clip does not start from: x must jump to 0 on Play, while y has no curve and must
  // stay 5.
  node->Rect().SetLocalScale({5, 5, 1});
  ASSERT_TRUE(anim->Play("Open"));
  EXPECT_EQ(ScaleX(), 0) << "the first pose shows at once";
  EXPECT_EQ(node->Rect().LocalScale().y, 5) << "properties without a curve are left alone";
  Steps(16);
  EXPECT_NEAR(ScaleX(), 0.5f, 1e-6);
  // Out-quad at the midpoint gives 75 where the straight scale curve gives half, so the two curves
  // are blended independently.
  EXPECT_NEAR(PosY(), 75, 1e-4);
  Steps(16);
  EXPECT_NEAR(ScaleX(), 1, 1e-6);
  EXPECT_NEAR(PosY(), 100, 1e-4);
}

TEST_F(AnimationTest, PlayWhilePlayingRestartsFromTheStart) {
  anim->AddClip(OpenClip());
  anim->Play("Open");
  Steps(16);
  anim->Play("Open");
  EXPECT_EQ(ScaleX(), 0);
  EXPECT_EQ(anim->NormalizedTime("Open"), 0);
  Steps(8);
  EXPECT_NEAR(ScaleX(), 0.25f, 1e-6);
  EXPECT_TRUE(anim->IsPlaying("Open"));
}

TEST_F(AnimationTest, NormalizedTimeAndIsPlayingAroundTheEndDependOnWrap) {
  struct Case {
    WrapMode wrap;
    bool playingAfter;
    float normalizedAfter;
    float scaleAfter;
  };
  // The checks fall at step 34, a normalized time of 34/32 = 1.0625. Once has ended and reports 1.
  // Loop wraps its pose to 0.0625 while its reported time keeps counting. ClampForever counts on
  // as well but holds the final pose.
  const Case cases[] = {
      {WrapMode::Once, false, 1, 1},
      {WrapMode::Loop, true, 1.0625f, 0.0625f},
      {WrapMode::ClampForever, true, 1.0625f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(AnimationClip::WrapName(c.wrap)));
    // Adding a clip under the same name replaces the one from the previous case, and Play then
    // starts it from zero.
    anim->AddClip(OpenClip(c.wrap));
    anim->Play("Open");
    // The last frame before the end, where the three modes still agree.
    Steps(31);
    EXPECT_TRUE(anim->IsPlaying("Open"));
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(anim->NormalizedTime("Open"), 31.0f / 32);
    Steps(3);
    EXPECT_EQ(anim->IsPlaying("Open"), c.playingAfter);
    EXPECT_EQ(anim->IsPlaying(), c.playingAfter);
    EXPECT_FLOAT_EQ(anim->NormalizedTime("Open"), c.normalizedAfter);
    EXPECT_NEAR(ScaleX(), c.scaleAfter, 1e-6);
  }
}

TEST_F(AnimationTest, ScaledClipsWaitWhileTimeScaleIsZeroUnscaledOnesRun) {
  anim->AddClip(OpenClip());
  auto* realNode = GameObject::Create("Real");
  auto* real = realNode->AddComponent<Animation>();
  real->AddClip(OpenClip());
  real->SetUnscaledTime(true);
  anim->Play("Open");
  real->Play("Open");
  Time::SetTimeScale(0);
  Steps(16);
  EXPECT_EQ(ScaleX(), 0);
  EXPECT_NEAR(realNode->Rect().LocalScale().x, 0.5f, 1e-6);
  Time::SetTimeScale(1);
  // The paused clip resumes from 0, so eight steps bring it to 8/32 = 0.25; the 16 frozen frames
  // count for nothing.
  Steps(8);
  EXPECT_NEAR(ScaleX(), 0.25f, 1e-6);
}

TEST_F(AnimationTest, StopLeavesThePoseAndResetsTime) {
  anim->AddClip(OpenClip());
  anim->Play("Open");
  Steps(8);
  anim->Stop();
  // These further frames would carry the scale to 0.5 if the clip were still running.
  Steps(8);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(anim->NormalizedTime("Open"), 0);
  EXPECT_NEAR(ScaleX(), 0.25f, 1e-6);
}

TEST_F(AnimationTest, ClipsKeepTheirOrderAndReplacingOneKeepsItsPlace) {
  anim->AddClip(OpenClip(WrapMode::Once, "Open"));
  anim->AddClip(OpenClip(WrapMode::Loop, "Idle_loop"));
  anim->AddClip(OpenClip(WrapMode::Once, "Close"));
  AnimationClip longer = OpenClip(WrapMode::Loop, "Idle_loop");
  longer.SetLength(3);
  // The clip with the same name is replaced where it stands, so it stays second and its length
  // goes from 1 to 3.
  anim->AddClip(longer);
  EXPECT_EQ(anim->ClipNames(), (std::vector<std::string>{"Open", "Idle_loop", "Close"}));
  // No default was set, so the first clip added serves as one.
  EXPECT_EQ(anim->DefaultClip(), "Open");
  EXPECT_TRUE(anim->HasClip("Close"));
  // Clip names are case-sensitive.
  EXPECT_FALSE(anim->HasClip("close"));
  EXPECT_FLOAT_EQ(anim->ClipLength("Idle_loop"), 3);
  EXPECT_TRUE(anim->RemoveClip("Open"));
  EXPECT_EQ(anim->ClipNames(), (std::vector<std::string>{"Idle_loop", "Close"}));
}

TEST_F(AnimationTest, MissingClipIsLoggedAndNothingPlays) {
  anim->AddClip(OpenClip());
  Log::Capture capture;
  EXPECT_FALSE(anim->Play("Shut"));
  EXPECT_EQ(anim->ClipLength("Shut"), 0);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no clip 'Shut'"));
}

TEST_F(AnimationTest, AlphaColourAndChildCurvesReachTheirTargets) {
  // Alpha and colour curves act on a Graphic of the animated object, so the node needs one.
  auto* graphic = node->AddComponent<iqtest::TestGraphic>();
  auto* icon = GameObject::Create("Icon", GameObject::Create("Panel", node));
  AnimationClip clip("Flash");
  clip.AddCurve(AnimProperty::Alpha, AnimationCurve::Linear(0, 1, 1, 0));
  clip.AddCurve(AnimProperty::ColorR, AnimationCurve::Linear(0, 1, 1, 0));
  clip.AddCurve(AnimProperty::Rotation, AnimationCurve::Linear(0, 0, 1, 90), "Panel/Icon");
  // No child has this path. Its curve is dropped with a warning while the others in the clip still
  // play.
  clip.AddCurve(AnimProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 10), "Panel/Gone");
  anim->AddClip(clip);
  Log::Capture capture;
  anim->Play("Flash");
  Steps(16);
  EXPECT_NEAR(graphic->Alpha(), 0.5f, 1e-6);
  EXPECT_NEAR(graphic->GetColor().r, 0.5f, 1e-6);
  // Only red has a curve, so writing it must leave the other channels alone.
  EXPECT_EQ(graphic->GetColor().g, 1);
  EXPECT_NEAR(icon->Rect().LocalRotation(), 45, 1e-4);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no child 'Panel/Gone'"));
}

TEST_F(AnimationTest, AChildDestroyedMidClipIsSkipped) {
  auto* icon = GameObject::Create("Icon", node);
  AnimationClip clip("Spin");
  clip.AddCurve(AnimProperty::Rotation, AnimationCurve::Linear(0, 0, 1, 90), "Icon");
  clip.AddCurve(AnimProperty::ScaleX, AnimationCurve::Linear(0, 0, 1, 1));
  anim->AddClip(clip);
  anim->Play("Spin");
  Steps(4);
  // The clip holds a curve for this child, which disappears while playing. The remaining 12 steps
  // must still bring the scale curve to 16/32.
  GameObject::Destroy(icon);
  Steps(12);
  EXPECT_NEAR(ScaleX(), 0.5f, 1e-6);
  EXPECT_EQ(node->ChildCount(), 0u);
}

TEST_F(AnimationTest, PlayAutomaticallyRestartsTheDefaultClipOnEachEnable) {
  anim->AddClip(OpenClip(WrapMode::Once, "Show"));
  anim->AddClip(OpenClip(WrapMode::Once, "Idle"));
  anim->SetDefaultClip("Idle");
  anim->SetPlayAutomatically(true);
  // Automatic play was turned on while the object was already active, so the object is switched
  // off and on to trigger an enable.
  node->SetActive(false);
  EXPECT_EQ(Animation::ActiveCount(), 0u);
  node->SetActive(true);
  EXPECT_TRUE(anim->IsPlaying("Idle"));
  Steps(16);
  node->SetActive(false);
  Steps(8);
  EXPECT_NEAR(ScaleX(), 0.5f, 1e-6) << "an inactive object is not animated";
  node->SetActive(true);
  // Enabling again starts from zero instead of resuming at the 0.5 where the object was switched
  // off.
  EXPECT_EQ(anim->NormalizedTime("Idle"), 0);
}

TEST_F(AnimationTest, ACopyAnimatesItsOwnObject) {
  anim->AddClip(OpenClip());
  anim->Play("Open");
  Steps(8);
  // The copy is taken mid-play and carries the clip's progress along. Stopping the original leaves
  // it at 0.25, while the copy goes on from 8/32 to 16/32 on its own object.
  GameObject* copy = GameObject::Instantiate(*node);
  anim->Stop();
  Steps(8);
  EXPECT_NEAR(ScaleX(), 0.25f, 1e-6);
  EXPECT_NEAR(copy->Rect().LocalScale().x, 0.5f, 1e-6);
  EXPECT_TRUE(copy->GetComponent<Animation>()->IsPlaying("Open"));
}

TEST_F(AnimationTest, SampleShowsATimeWithoutPlaying) {
  anim->AddClip(OpenClip());
  // Sample writes the pose for one time without starting playback, and returns false for an
  // unknown clip.
  EXPECT_TRUE(anim->Sample("Open", 0.75f));
  EXPECT_NEAR(ScaleX(), 0.75f, 1e-6);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_FALSE(anim->Sample("Nope", 0));
}

}  // namespace

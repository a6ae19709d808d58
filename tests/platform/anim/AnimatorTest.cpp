/*
 * Drives a small state machine through fixed frames of 1/32 s and reads the result back from the
 * node's scale. Each state's clip holds scale.x at its own value, 1 for Normal, 2 for Pressed and
 * 3 for Disabled, so a pose check tells which clip wrote last. Tests set a trigger or call Play,
 * then use Steps to run the frames in which transitions are taken and clips advance.
 */
#include "platform/anim/Animator.h"

#include "AnimTestSupport.h"
#include "platform/base/Log.h"
#include "platform/anim/Tween.h"

using namespace platform;

namespace {

// A clip that holds scale.x at `value` for `length` seconds (so the pose tells the state).
AnimationClip Hold(const char* name, float value, float length, WrapMode wrap = WrapMode::Once) {
  AnimationClip clip(name, wrap, length);
  clip.AddCurve(AnimProperty::ScaleX, AnimationCurve::Constant(value));
  return clip;
}

class AnimatorTest : public iqtest::AnimFixture {
protected:
  void SetUp() override {
    AnimFixture::SetUp();
    node = GameObject::Create("Button");
    node->SetActive(false);  // states are added before the animator is first enabled
    animator = node->AddComponent<Animator>();
    animator->AddState("Normal", Hold("normal", 1, 1, WrapMode::Loop));
    animator->AddState("Pressed", Hold("pressed", 2, 0.25f), "Normal");
    animator->AddState("Disabled", Hold("disabled", 3, 0.5f));
    // "*" lets Press leave from whatever state is current, while Disable below is taken from
    // Normal alone.
    animator->AddTransition("*", "Press", "Pressed");
    animator->AddTransition("Normal", "Disable", "Disabled");
    node->SetActive(true);
  }
  float Pose() const { return node->Rect().LocalScale().x; }
  GameObject* node = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EnablingEntersTheDefaultState) {
  EXPECT_EQ(animator->CurrentState(), "Normal");
  EXPECT_EQ(Pose(), 1);
  EXPECT_EQ(animator->StateNames(), (std::vector<std::string>{"Normal", "Pressed", "Disabled"}));
}

TEST_F(AnimatorTest, TriggerFollowsItsTransitionAndTheClipEndLeadsToTheNextState) {
  animator->SetTrigger("Press");
  EXPECT_EQ(animator->CurrentState(), "Normal") << "triggers are taken in the animation phase";
  Steps(1);
  EXPECT_TRUE(animator->IsInState("Pressed"));
  EXPECT_EQ(Pose(), 2);
  EXPECT_FALSE(animator->IsTriggerSet("Press"));
  Steps(7);  // 7/32 s < 0.25 s
  EXPECT_TRUE(animator->IsInState("Pressed"));
  // The eighth frame after entry brings the clip to 8/32 = 0.25 s, its full length, so Normal, the
  // next state given in SetUp, takes over and writes its pose in that same frame.
  Steps(1);
  EXPECT_TRUE(animator->IsInState("Normal"));
  EXPECT_EQ(Pose(), 1);
}

TEST_F(AnimatorTest, ATriggerNoTransitionTakesStaysSetUntilReset) {
  animator->Play("Disabled");
  animator->SetTrigger("Disable");  // only from Normal
  Steps(2);
  EXPECT_TRUE(animator->IsInState("Disabled"));
  EXPECT_TRUE(animator->IsTriggerSet("Disable"));
  // Without the reset the waiting trigger would match Normal's own transition once Play returns
  // there, and the steps below would end in Disabled.
  animator->ResetTrigger("Disable");
  animator->Play("Normal");
  Steps(2);
  EXPECT_TRUE(animator->IsInState("Normal"));
}

TEST_F(AnimatorTest, APlayOnceStateWithoutNextHoldsItsEndAndLetsGoOfThePose) {
  animator->Play("Disabled");
  // 20/32 s is past the 0.5 s clip, so the time has to stop at its end instead of running on.
  Steps(20);
  EXPECT_TRUE(animator->IsInState("Disabled"));
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1);
  node->Rect().SetLocalScale({7, 1, 1});
  Steps(2);
  EXPECT_EQ(Pose(), 7);
}

TEST_F(AnimatorTest, SwitchedOffItNoLongerDrivesThePose) {
  animator->SetEnabled(false);
  // The tween needs 8 frames to reach 4; an animator still writing would pull the scale back to 1
  // or 2.
  Tween::Scale(node, {4, 4, 1}, 0.25f).SetEase(Ease::Linear);
  animator->SetTrigger("Press");
  Steps(8);
  EXPECT_NEAR(Pose(), 4, 1e-6);
  EXPECT_TRUE(animator->IsInState("Normal"));
}

TEST_F(AnimatorTest, PlayingAMissingStateIsLogged) {
  Log::Capture capture;
  EXPECT_FALSE(animator->Play("Hover"));
  EXPECT_TRUE(animator->IsInState("Normal"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no state 'Hover'"));
}

}  // namespace

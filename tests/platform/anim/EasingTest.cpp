/*
 * Checks the easing curves against one table that gives each curve's value at the midpoint and
 * whether it ever turns back. The tests walk that table, so a new ease needs a row there, and the
 * count test fails until it has one. SCOPED_TRACE adds the curve's name to a failure, since the
 * loops share their assertions.
 */
#include "platform/anim/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Ease;
using platform::Easing;

namespace {

struct EaseCase {
  Ease ease;
  float half;      // value at t = 0.5
  bool monotonic;  // never goes back on the way from 0 to 1
};

const EaseCase kCases[] = {
    {Ease::Linear, 0.5f, true},         {Ease::InQuad, 0.25f, true},
    {Ease::OutQuad, 0.75f, true},       {Ease::InOutQuad, 0.5f, true},
    {Ease::InCubic, 0.125f, true},      {Ease::OutCubic, 0.875f, true},
    {Ease::InOutCubic, 0.5f, true},     {Ease::InQuart, 0.0625f, true},
    {Ease::OutQuart, 0.9375f, true},    {Ease::InOutQuart, 0.5f, true},
    {Ease::InSine, 0.2928932f, true},   {Ease::OutSine, 0.7071068f, true},
    {Ease::InOutSine, 0.5f, true},      {Ease::InExpo, 0.03125f, true},
    {Ease::OutExpo, 0.96875f, true},    {Ease::InOutExpo, 0.5f, true},
    {Ease::InBack, -0.0876975f, false}, {Ease::OutBack, 1.0876975f, false},
    {Ease::InOutBack, 0.5f, false},     {Ease::InElastic, -0.0156250f, false},
    {Ease::OutElastic, 1.0156250f, false}, {Ease::InOutElastic, 0.5f, false},
    {Ease::InBounce, 0.234375f, false}, {Ease::OutBounce, 0.765625f, false},
    {Ease::InOutBounce, 0.5f, false},
};

TEST(EasingTest, TableCoversEveryEase) { EXPECT_EQ(std::size(kCases), Easing::kCount); }

TEST(EasingTest, EveryEaseStartsAtZeroEndsAtOneAndHitsItsMidpoint) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(std::string(Easing::Name(c.ease)));
    // The bare exponential 2^(10t - 10) is still about 0.00098 at t = 0, so InExpo only meets this
    // tolerance if its start is pinned to 0.
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0), 0, 1e-6);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 1), 1, 1e-6);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.half, 1e-5);
  }
}

TEST(EasingTest, ProgressOutsideZeroToOneIsClamped) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(std::string(Easing::Name(c.ease)));
    EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), Easing::Evaluate(c.ease, 0));
    EXPECT_EQ(Easing::Evaluate(c.ease, 3), Easing::Evaluate(c.ease, 1));
  }
}

TEST(EasingTest, MonotonicEasesNeverGoBackAndOvershootingOnesDo) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(std::string(Easing::Name(c.ease)));
    bool wentBack = false;
    float prev = Easing::Evaluate(c.ease, 0);
    for (int i = 1; i <= 200; ++i) {
      const float v = Easing::Evaluate(c.ease, i / 200.0f);
      // Neighbouring samples are compared, so a dip anywhere on the way counts, even one that
      // never leaves 0 to 1 as in the bounces. The 1e-6 margin keeps float rounding from passing
      // for a dip.
      if (v < prev - 1e-6f) wentBack = true;
      prev = v;
    }
    EXPECT_EQ(wentBack, !c.monotonic);
  }
}

TEST(EasingTest, NamesRoundTripAndUnknownNamesAreRejected) {
  for (const EaseCase& c : kCases) EXPECT_EQ(Easing::Parse(Easing::Name(c.ease)), c.ease);
  // A name that matches no ease gives an empty result, not a fallback ease.
  EXPECT_FALSE(Easing::Parse("outQuad"));
  EXPECT_FALSE(Easing::Parse(""));
}

}  // namespace

/*
 * Checks animation data without an engine or any object: curves are evaluated at given times, and
 * clips are built from curves or from plain data. A curve blends between neighbouring keys in the
 * way set by the earlier key and holds its end values outside them. A clip groups curves by
 * property and child path. FromData turns text names into these types and reports bad input as an
 * error result.
 */
#include "platform/anim/AnimationClip.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The two tangents come last and are slopes in value per second; they matter only to segments that
// use Tangents.
Keyframe Key(float t, float v, KeyInterpolation interp = KeyInterpolation::Linear, Ease ease = Ease::Linear,
             float in = 0, float out = 0) {
  return Keyframe{t, v, interp, ease, in, out};
}

struct CurveCase {
  const char* what;
  AnimationCurve curve;
  float time;
  float expected;
};

TEST(AnimationCurveTest, EvaluatesAtKeysBetweenThemAndOutside) {
  const AnimationCurve line({Key(0, 0), Key(1, 10)});
  const AnimationCurve hill({Key(0, 0), Key(1, 10), Key(2, 0)});
  const AnimationCurve held({Key(0, 1, KeyInterpolation::Constant), Key(1, 5)});
  // Eased takes start time, start value, end time and end value. Out-quad at half is 1 - 0.5 * 0.5
  // = 0.75, giving 75 of 100. In-cubic halfway through its 2 s is 0.125, giving 1 of 8.
  const AnimationCurve outQuad = AnimationCurve::Eased(0, 0, 1, 100, Ease::OutQuad);
  const AnimationCurve inCubic = AnimationCurve::Eased(0, 0, 2, 8, Ease::InCubic);
  // With both slopes zero the blend is 3t² - 2t³, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
  const AnimationCurve smooth({Key(0, 0, KeyInterpolation::Tangents), Key(1, 1)});  // flat tangents
  const AnimationCurve straight({Key(0, 0, KeyInterpolation::Tangents, Ease::Linear, 0, 1), Key(1, 1, {}, {}, 1)});
  // The slope of 4 per second is multiplied by the 2 s segment to 8, and its weight at the
  // midpoint is 0.125, giving 1. Leaving out the scaling would give 0.5.
  const AnimationCurve steep({Key(0, 0, KeyInterpolation::Tangents, Ease::Linear, 0, 4), Key(2, 0)});
  const CurveCase cases[] = {
      {"line at first key", line, 0, 0},
      {"line between", line, 0.25f, 2.5f},
      {"line at last key", line, 1, 10},
      {"line before start holds", line, -1, 0},
      {"line after end holds", line, 5, 10},
      {"hill on the way down", hill, 1.5f, 5},
      {"constant holds until the next key", held, 0.99f, 1},
      {"constant takes the next key at its time", held, 1, 5},
      {"out-quad at half is three quarters", outQuad, 0.5f, 75},
      {"in-cubic over a 2 s segment", inCubic, 1, 1},
      {"flat tangents make a smoothstep", smooth, 0.25f, 0.15625f},
      {"tangents of the line's slope stay straight", straight, 0.25f, 0.25f},
      {"tangents are per second, scaled by the segment", steep, 1, 1},
  };
  for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-4) << c.what;
}

TEST(AnimationCurveTest, KeysAddedOutOfOrderAreSortedByTime) {
  AnimationCurve c;
  c.AddKey(Key(2, 20));
  c.AddKey(Key(0, 0));
  c.AddKey(Key(1, 10));
  EXPECT_EQ(c.EndTime(), 2);
  // The time 1.5 lies between the keys of value 10 and 20, which are neighbours only once the keys
  // are sorted.
  EXPECT_NEAR(c.Evaluate(1.5f), 15, 1e-5);
  // A curve without keys evaluates to 0.
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(AnimationClipTest, LengthIsTheLastKeyUnlessSet) {
  AnimationClip clip("Open");
  clip.AddCurve(AnimProperty::ScaleX, AnimationCurve::Linear(0, 0, 0.4f, 1));
  clip.AddCurve(AnimProperty::Alpha, AnimationCurve::Linear(0, 0, 0.7f, 1), "Panel");
  // The longest curve decides, whichever object it animates.
  EXPECT_FLOAT_EQ(clip.Length(), 0.7f);
  clip.SetLength(2);
  EXPECT_FLOAT_EQ(clip.Length(), 2);
}

TEST(AnimationClipTest, ColorCurveBecomesFourChannelCurves) {
  AnimationClip clip("Flash");
  clip.AddColorCurve({{0, Color{1, 0, 0, 1}}, {1, Color{0, 0, 1, 0.5f}}});
  // The channels are stored in the order red, green, blue, alpha, so index 3 below is alpha.
  ASSERT_EQ(clip.Curves().size(), 4u);
  EXPECT_EQ(clip.Curves()[0].property, AnimProperty::ColorR);
  EXPECT_NEAR(clip.Curves()[0].curve.Evaluate(0.5f), 0.5f, 1e-6);
  EXPECT_NEAR(clip.Curves()[3].curve.Evaluate(1), 0.5f, 1e-6);
}

TEST(AnimationClipTest, FromDataBuildsCurvesWithTheirInterpolations) {
  AnimationClipData data;
  data.name = "Pop";
  data.wrap = "loop";
  data.curves.push_back({"", "scale.x", {{0, 0, "OutQuad"}, {1, 100, ""}}});
  data.curves.push_back({"Icon", "alpha", {{0, 1, "constant"}, {0.5f, 0, "linear"}}});
  auto clip = AnimationClip::FromData(data);
  ASSERT_TRUE(clip.ok()) << clip.error();
  EXPECT_EQ(clip->Name(), "Pop");
  EXPECT_EQ(clip->Wrap(), WrapMode::Loop);
  EXPECT_FLOAT_EQ(clip->Length(), 1);
  ASSERT_EQ(clip->Curves().size(), 2u);
  // The name on the first key shapes the segment after it, so the halfway value is 75 where a
  // straight line would give 50.
  EXPECT_NEAR(clip->Curves()[0].curve.Evaluate(0.5f), 75, 1e-4);
  EXPECT_EQ(clip->Curves()[1].path, "Icon");
  // The constant key still holds 1 just before the next key at 0.5.
  EXPECT_EQ(clip->Curves()[1].curve.Evaluate(0.4f), 1);
}

TEST(AnimationClipTest, FromDataNamesWhatIsWrong) {
  struct Case {
    const char* what;
    AnimationClipData data;
    const char* inError;
  };
  // Each entry spoils one field, and the error must quote the offending text or name the problem
  // so that a data author can find it.
  const Case cases[] = {
      {"wrap", {"A", 0, "pingpong", {}}, "pingpong"},
      {"property", {"A", 0, "once", {{"", "scale.z", {{0, 1, ""}}}}}, "scale.z"},
      {"no keys", {"A", 0, "once", {{"", "rotation", {}}}}, "no keys"},
      {"interpolation", {"A", 0, "once", {{"", "rotation", {{0, 1, "Wobbly"}}}}}, "Wobbly"},
      {"time", {"A", 0, "once", {{"", "rotation", {{-1, 1, ""}}}}}, "negative"},
  };
  for (const Case& c : cases) {
    auto clip = AnimationClip::FromData(c.data);
    // This has to stop the test on success, because the next line reads the error.
    ASSERT_FALSE(clip.ok()) << c.what;
    EXPECT_NE(clip.error().find(c.inError), std::string::npos) << c.what << ": " << clip.error();
  }
}

TEST(AnimationClipTest, PropertyAndWrapNamesRoundTrip) {
  // The loop relies on the properties being numbered from 0 without gaps and ending at ColorA. A
  // property added after that one would go unchecked.
  for (int i = 0; i <= static_cast<int>(AnimProperty::ColorA); ++i) {
    auto p = static_cast<AnimProperty>(i);
    EXPECT_EQ(AnimationClip::ParseProperty(AnimationClip::PropertyName(p)), p);
  }
  for (WrapMode w : {WrapMode::Once, WrapMode::Loop, WrapMode::ClampForever})
    EXPECT_EQ(AnimationClip::ParseWrap(AnimationClip::WrapName(w)), w);
}

}  // namespace

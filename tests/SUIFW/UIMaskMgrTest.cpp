/*
 * Checks the mask that sits behind pop-up forms: the alpha it fades to, its place among the
 * pop-ups, and when it is hidden. Each test registers its forms before Boot, then opens and closes
 * them by name and reads the mask back. Step moves time on between the reads, so the step counts
 * decide whether a check falls during a fade or after it.
 */
#include "SUIFW/UIMaskMgr.h"

#include "SUIFW/FormsFixture.h"
#include "platform/base/Log.h"
#include "platform/ui/Canvas.h"

using formstest::FormsFixture;
using platform::GameObject;
using SUIFW::UIBaseState;

namespace {

// Stacking is read in two ways, by sibling index and by canvas sorting order, and both have to
// agree on what lies above what.
class UIMaskMgrTest : public FormsFixture {
protected:
  static int MaskOrder() { return Mask().MaskPanel()->GetComponent<platform::Canvas>()->SortingOrder(); }
  static int Place(const std::string& name) { return Form(name)->GetGameObject()->SiblingIndex(); }
  static bool MaskShown() { return Mask().MaskPanel()->ActiveSelf(); }
};

// Animated pop-ups: a show clip of 0.25 s (the mask fades in over 0.2 s) and a hide clip of 0.2 s.
TEST_F(UIMaskMgrTest, EachKindFadesInToItsAlphaOverMostOfTheShowClipAndOutOverTheHideClip) {
  struct Case {
    const char* mask;
    float alpha;
  };
  const Case cases[] = {{"Lucency", 0}, {"Dark", 0.7f}, {"Light", 0.5f}};
  // The form is named after its mask kind, so c.mask is both the name to show and the JSON value.
  for (const Case& c : cases) AddForm(c.mask, platform::Cat(R"("layer": "PopUp", "mask": ")", c.mask, "\""), true);
  Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    Show(c.mask);
    EXPECT_TRUE(MaskShown());  // at once: it blocks input even while clear
    Step(4);
    EXPECT_EQ(Mask().MaskState(), UIBaseState::Opening);
    // The fade is only part done here, so a range is checked: 0.21 to 0.49 for Dark. For Lucency
    // both bounds are 0, so its alpha may not leave 0 even during the fade.
    EXPECT_LE(MaskAlpha(), c.alpha * 0.7f);
    EXPECT_GE(MaskAlpha(), c.alpha * 0.3f);
    Step(6);
    EXPECT_EQ(Mask().MaskState(), UIBaseState::Opened);
    EXPECT_FLOAT_EQ(MaskAlpha(), c.alpha);

    Close(c.mask);
    Step(4);
    EXPECT_LE(MaskAlpha(), c.alpha * 0.7f);
    EXPECT_GE(MaskAlpha(), c.alpha * 0.3f);
    EXPECT_TRUE(MaskShown());
    Step(6);
    EXPECT_FLOAT_EQ(MaskAlpha(), 0);
    EXPECT_FALSE(MaskShown());
  }
}

TEST_F(UIMaskMgrTest, WhenTheUpperOfTwoMaskedPopUpsClosesTheMaskSnapsUnderTheLowerOne) {
  AddForm("Lower", R"("layer": "PopUp", "mask": "Dark")");
  AddForm("Upper", R"("layer": "PopUp", "mask": "Light")", true);
  Boot();
  Show("Lower");
  Step(2);
  Show("Upper");
  Step(12);
  EXPECT_LT(Place("Lower"), Mask().GetSiblingIndex());
  EXPECT_LT(Mask().GetSiblingIndex(), Place("Upper"));
  EXPECT_LT(Order("Lower"), MaskOrder());
  EXPECT_LT(MaskOrder(), Order("Upper"));
  EXPECT_FLOAT_EQ(MaskAlpha(), 0.5f);

  Close("Upper");
  // No step runs after Close, so the change from Light's 0.5 to Dark's 0.7 has to happen within
  // the call.
  EXPECT_FLOAT_EQ(MaskAlpha(), 0.7f);  // no fade
  // The closing pop-up stays on top while its hide clip plays, the lower one right above the mask.
  EXPECT_EQ(Mask().GetSiblingIndex() + 1, Place("Lower"));
  EXPECT_EQ(Place("Lower") + 1, Place("Upper"));
  EXPECT_LT(MaskOrder(), Order("Lower"));
  EXPECT_LT(Order("Lower"), Order("Upper"));
  // Runs past the end of Upper's hide clip, which must not take away the mask now serving Lower.
  Step(12);
  EXPECT_FALSE(Form("Upper")->IsShow());
  EXPECT_TRUE(MaskShown());
  EXPECT_FLOAT_EQ(MaskAlpha(), 0.7f);
  EXPECT_LT(MaskOrder(), Order("Lower"));
}

TEST_F(UIMaskMgrTest, ClosingAPopUpWhileAnothersMaskFadesInLeavesTheMaskAlone) {
  AddForm("First", R"("layer": "PopUp", "mask": "Dark")");
  AddForm("Second", R"("layer": "PopUp", "mask": "Light")", true);
  Boot();
  Show("First");
  Step(2);
  Show("Second");
  Step(2);
  // The case exists only while Second's fade is running, so the test stops here if it has already
  // ended.
  ASSERT_EQ(Mask().MaskState(), UIBaseState::Opening);
  const int place = Mask().GetSiblingIndex();

  Close("First");
  EXPECT_EQ(Mask().GetSiblingIndex(), place);
  EXPECT_EQ(Mask().OwnUIName(), "Second");
  Step(12);
  EXPECT_TRUE(MaskShown());
  EXPECT_FLOAT_EQ(MaskAlpha(), 0.5f);
  EXPECT_LT(MaskOrder(), Order("Second"));
}

TEST_F(UIMaskMgrTest, APenetrablePopUpHidesTheMaskAndAFadeStillRunningDoesNotBringItBack) {
  AddForm("Dialog", R"("layer": "PopUp", "mask": "Dark")", true);
  AddForm("Bar", R"("layer": "PopUp", "mask": "Pentrate")");
  Boot();
  Show("Dialog");
  Step(2);  // the mask is fading in
  Show("Bar");
  EXPECT_FALSE(MaskShown());
  EXPECT_EQ(Mask().MaskState(), UIBaseState::Closeed);
  // Runs past the time Dialog's fade needed, so a fade that was still alive would show up in the
  // next check.
  Step(12);
  EXPECT_FALSE(MaskShown());
  EXPECT_GT(Place("Bar"), Mask().GetSiblingIndex());
}

}  // namespace

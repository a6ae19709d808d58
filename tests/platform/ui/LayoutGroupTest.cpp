/*
 * Checks where row, column and grid layout groups put their children, and how a size fitter and a
 * controlled text take part. Tests build a group under the canvas, add children, let a frame or an
 * explicit rebuild run the layout, and compare the resulting rects. Positions are measured from
 * the group's top-left corner with y pointing down, so the expected numbers do not depend on where
 * the group lies. The table-driven tests destroy their group after each case.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/text/FakeFont.h"
#include "platform/text/TextEngine.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace platform;

namespace iqtest {
namespace {

class LayoutGroupTest : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    ScreenOptions quick;
    // The tests here read rects and never pixels, so frames need not be drawn unless asked for.
    quick.renderOnDemand = true;
    OpenScreen(quick);
    canvas = MakeCanvas("Canvas");
  }
  // Where `child` sits in `group`: its top-left from the group's top-left (x right, y down), size.
  static Rect Placement(const GameObject* group, const GameObject* child) {
    // World y points up, so the distance down from the group's top is the group's yMax minus the
    // child's. A child whose top is at 695 in a group whose top is at 700 gets y = 5.
    Rect g = group->Rect().WorldRect(), c = child->Rect().WorldRect();
    return {c.x - g.x, g.yMax() - c.yMax(), c.width, c.height};
  }
  GameObject* canvas = nullptr;
};

struct Expect {
  float x, y, w, h;
};

// Compares children by index with the expected list. The size check is an ASSERT, which leaves
// this helper before Child(i) could go out of range; the calling test carries on and still
// destroys its group. The tolerance absorbs rounding in values such as thirds of a row.
void ExpectPlacements(const GameObject* group, const std::vector<Expect>& expected, const std::string& name) {
  ASSERT_EQ(group->ChildCount(), expected.size()) << name;
  for (size_t i = 0; i < expected.size(); ++i) {
    Rect g = group->Rect().WorldRect(), c = group->Child(i)->Rect().WorldRect();
    Rect got{c.x - g.x, g.yMax() - c.yMax(), c.width, c.height};
    const Expect& e = expected[i];
    EXPECT_NEAR(got.x, e.x, 0.01f) << name << " child " << i;
    EXPECT_NEAR(got.y, e.y, 0.01f) << name << " child " << i;
    EXPECT_NEAR(got.width, e.w, 0.01f) << name << " child " << i;
    EXPECT_NEAR(got.height, e.h, 0.01f) << name << " child " << i;
  }
}

// Three 50x40 children in a 400x100 row, padding 5 all round, spacing 10.
TEST_F(LayoutGroupTest, RowPlacesChildrenByAlignmentControlAndExpansion) {
  struct Case {
    const char* name;
    TextAnchor alignment;
    bool controlWidth, expandWidth, controlHeight, expandHeight;
    std::vector<Expect> expected;
  };
  // Free space is 400 - 10 padding - 20 spacing - 150 for the children = 220. Each slot is then
  // about 123.33 wide, and the second one starts at 5 + 123.33 + 10 = 138.33.
  const float slot = 50 + 220.0f / 3;  // each child's share of the row once the free space is shared
  // Without expansion the children and gaps take 170 of the 390 inside the padding. Centring
  // starts them at 5 + 220 / 2 = 115, and right alignment at 395 - 170 = 225. Vertically 90 is
  // available for a height of 40, so the middle is 5 + 25 = 30 and the bottom 95 - 40 = 55.
  const std::vector<Case> cases = {
      {"upper-left", TextAnchor::UpperLeft, false, false, false, false,
       {{5, 5, 50, 40}, {65, 5, 50, 40}, {125, 5, 50, 40}}},
      {"middle-center", TextAnchor::MiddleCenter, false, false, false, false,
       {{115, 30, 50, 40}, {175, 30, 50, 40}, {235, 30, 50, 40}}},
      {"lower-right", TextAnchor::LowerRight, false, false, false, false,
       {{225, 55, 50, 40}, {285, 55, 50, 40}, {345, 55, 50, 40}}},
      {"expand without control spreads the slots", TextAnchor::UpperLeft, false, true, false, false,
       {{5, 5, 50, 40}, {5 + slot + 10, 5, 50, 40}, {5 + 2 * (slot + 10), 5, 50, 40}}},
      {"expand with control widens the children", TextAnchor::UpperLeft, true, true, false, false,
       {{5, 5, slot, 40}, {5 + slot + 10, 5, slot, 40}, {5 + 2 * (slot + 10), 5, slot, 40}}},
      {"controlled height fills the row", TextAnchor::UpperLeft, false, false, true, true,
       {{5, 5, 50, 90}, {65, 5, 50, 90}, {125, 5, 50, 90}}},
  };
  for (const Case& c : cases) {
    GameObject* row = MakeNode("Row", canvas, {400, 100});
    auto* g = row->AddComponent<HorizontalLayoutGroup>();
    g->SetPadding({5, 5, 5, 5});
    g->SetSpacing(10);
    g->SetChildAlignment(c.alignment);
    g->SetChildControlWidth(c.controlWidth);
    g->SetChildForceExpandWidth(c.expandWidth);
    g->SetChildControlHeight(c.controlHeight);
    g->SetChildForceExpandHeight(c.expandHeight);
    // The children start far from their expected places, so a group that did nothing would fail.
    for (int i = 0; i < 3; ++i) MakeNode("C" + std::to_string(i), row, {50, 40}, {300, 300});
    Frames(1);
    ExpectPlacements(row, c.expected, c.name);
    GameObject::Destroy(row);
    Frames(1);
  }
}

TEST_F(LayoutGroupTest, ColumnSkipsInactiveChildrenAndAFitterSizesItToThem) {
  GameObject* column = MakeNode("Column", canvas, {200, 10});
  auto* g = column->AddComponent<VerticalLayoutGroup>();
  g->SetSpacing(20);
  g->SetChildAlignment(TextAnchor::UpperCenter);
  g->SetChildForceExpandHeight(false);
  g->SetChildForceExpandWidth(false);
  // The fitter replaces the column's starting height of 10 with what the active children need.
  column->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
  for (int i = 0; i < 4; ++i) MakeNode("R" + std::to_string(i), column, {100, 50});
  column->Child(2)->SetActive(false);
  Frames(1);
  EXPECT_FLOAT_EQ(column->Rect().WorldRect().height, 3 * 50 + 2 * 20);
  Rect r0 = Placement(column, column->Child(0)), r1 = Placement(column, column->Child(1)),
       r3 = Placement(column, column->Child(3));
  // Centring a width of 100 in 200 gives x = 50. The tops step by 50 + 20 = 70, and child 3 sits
  // at 140, right after child 1, so the inactive child takes up neither a slot nor a gap.
  EXPECT_EQ(r0, (Rect{50, 0, 100, 50}));
  EXPECT_EQ(r1, (Rect{50, 70, 100, 50}));
  EXPECT_EQ(r3, (Rect{50, 140, 100, 50}));
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheStartCorner) {
  struct Case {
    const char* name;
    GridConstraint constraint;
    GridCorner corner;
    std::vector<Expect> expected;
  };
  // Three columns need 3 * 100 + 2 * 10 = 320, while a fourth would need 430 and does not fit in
  // 350. Two fixed rows for five children also give three columns, as 5 / 2 is rounded up. From
  // the upper right, the order is mirrored within the 320-wide block, which itself stays at the
  // group's left edge: the first cell is at 220, not 250.
  const std::vector<Case> cases = {
      {"three columns from the upper left", GridConstraint::FixedColumnCount, GridCorner::UpperLeft,
       {{0, 0, 100, 50}, {110, 0, 100, 50}, {220, 0, 100, 50}, {0, 60, 100, 50}, {110, 60, 100, 50}}},
      {"as many columns as fit (350 wide: 3)", GridConstraint::Flexible, GridCorner::UpperLeft,
       {{0, 0, 100, 50}, {110, 0, 100, 50}, {220, 0, 100, 50}, {0, 60, 100, 50}, {110, 60, 100, 50}}},
      {"two rows from the upper right", GridConstraint::FixedRowCount, GridCorner::UpperRight,
       {{220, 0, 100, 50}, {110, 0, 100, 50}, {0, 0, 100, 50}, {220, 60, 100, 50}, {110, 60, 100, 50}}},
  };
  for (const Case& c : cases) {
    GameObject* grid = MakeNode("Grid", canvas, {350, 300});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 10});
    g->SetConstraint(c.constraint);
    g->SetConstraintCount(c.constraint == GridConstraint::FixedRowCount ? 2 : 3);
    g->SetStartCorner(c.corner);
    // The children's own 10x10 size must not matter, because the cell size replaces it.
    for (int i = 0; i < 5; ++i) MakeNode("G" + std::to_string(i), grid, {10, 10});
    Frames(1);
    ExpectPlacements(grid, c.expected, c.name);
    // Axis 0 is the width and axis 1 the height. Two rows need 2 * 50 + 10 = 110.
    LayoutSize width = LayoutUtility::Get(grid, 0), height = LayoutUtility::Get(grid, 1);
    EXPECT_FLOAT_EQ(width.preferred, 320) << c.name;
    EXPECT_FLOAT_EQ(height.preferred, 110) << c.name;
    GameObject::Destroy(grid);
    Frames(1);
  }
}

TEST_F(LayoutGroupTest, RebuildNowPlacesASubtreeBeforeTheFramesLayoutPass) {
  GameObject* row = MakeNode("Row", canvas, {300, 50});
  row->AddComponent<HorizontalLayoutGroup>()->SetChildForceExpandWidth(false);
  GameObject* other = MakeNode("Other", canvas, {300, 50});
  other->AddComponent<HorizontalLayoutGroup>()->SetChildForceExpandWidth(false);
  Frames(1);
  // These children are added after the frame, so neither row has placed them yet. No further frame
  // runs before the checks.
  for (GameObject* g : {row, other})
    for (int i = 0; i < 2; ++i) MakeNode("D" + std::to_string(i), g, {40, 50}, {100, 0});
  LayoutController::RebuildNow(row);
  // The second child starts where the first one ends, at x = 40. In the other row it keeps the 100
  // it was created with.
  EXPECT_EQ(Placement(row, row->Child(1)), (Rect{40, 0, 40, 50}));
  EXPECT_EQ(other->Child(1)->Rect().AnchoredPosition(), Vec2(100, 0));  // only the subtree asked for
}

TEST_F(LayoutGroupTest, AControlledTextTakesItsPreferredSize) {
  TextEngine engine(std::make_unique<FakeFont>());
  Text::UseEngine(&engine);
  GameObject* column = MakeNode("Column", canvas, {300, 400});
  auto* g = column->AddComponent<VerticalLayoutGroup>();
  g->SetChildControlHeight(true);
  g->SetChildControlWidth(true);
  g->SetChildForceExpandHeight(false);
  GameObject* label = MakeNode("Label", column, {10, 10});
  Text* text = label->AddComponent<Text>();
  text->SetFontSize(20);
  text->SetText("成语成语成语成语成语成语成语成语成语成语");  // 400 wide unwrapped: two lines at 300
  Frames(1);
  // The width is held to the column's 300 although the text would prefer 400. The height has to
  // follow from that width: 15 characters of 20 fit on a line, the other 5 wrap, and two lines
  // take 44.
  EXPECT_EQ(Placement(column, label), (Rect{0, 0, 300, 44}));
  // The engine is local to this test, so Text must drop the pointer before it goes out of scope.
  Text::UseEngine(nullptr);
}

}  // namespace
}  // namespace iqtest

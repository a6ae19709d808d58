/*
 * Checks how anchors, pivot, offsets, scale and rotation turn into rectangles on a root canvas of
 * 720 by 1280, with the origin at the bottom left and y pointing up. Tests set a RectTransform and
 * then run a frame, which resolves the layout, before they read WorldRect; the last one resolves a
 * subtree by hand instead. Centred nodes have their pivot at (360, 640), the point most of the
 * expected numbers start from.
 */
#include "platform/ui/UILayout.h"

#include "platform/ui/UiFixture.h"

using namespace platform;

namespace iqtest {
namespace {

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expectedWorld;  // inside a 720x1280 root canvas
};

class UILayoutTest : public UiFixture {};

TEST_F(UILayoutTest, ResolvesAnchorsPivotAndOffsetsAgainstTheCanvas) {
  // In "top-right corner" the pivot lands at (720 - 10, 1280 - 10) = (710, 1270), and the size of
  // 80 by 40 extends left and down from it, to 630 and 1230. Where the anchors are apart,
  // sizeDelta is added to the span between them: 720 - 40 = 680 for the inset case.
  const LayoutCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615, 100, 50}},
      {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, -30}, {100, 50}, {330, 585, 100, 50}},
      {"bottom-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {360, 640, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {80, 40}, {630, 1230, 80, 40}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {16, 24}, {64, 64}, {16, 24, 64, 64}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 720, 1280}},
      {"stretched, inset 20", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 680, 1240}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {0, 1160, 720, 120}},
      {"left half, pivot right", {0, 0}, {0.5f, 1}, {1, 0.5f}, {0, 0}, {0, 0}, {0, 0, 360, 1280}},
  };
  GameObject* canvas = MakeCanvas("Canvas");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* g = GameObject::Create(c.name, canvas);
    RectTransform& rt = g->Rect();
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetAnchoredPosition(c.anchoredPosition);
    rt.SetSizeDelta(c.sizeDelta);
    Frames(1);
    EXPECT_EQ(rt.WorldRect(), c.expectedWorld);
    EXPECT_EQ(rt.LocalRect().width, c.expectedWorld.width);
    // The local rectangle is measured from the pivot: with the pivot on the right edge of a width
    // of 360, x is -360.
    EXPECT_EQ(rt.LocalRect().x, -c.pivot.x * c.expectedWorld.width);
  }
}

TEST_F(UILayoutTest, RootCanvasFillsTheScreenWhateverItsOwnRect) {
  GameObject* canvas = MakeCanvas("Canvas");
  canvas->Rect().SetSizeDelta({10, 10});
  canvas->Rect().SetAnchoredPosition({300, 300});
  Frames(1);
  EXPECT_EQ(canvas->Rect().WorldRect(), (Rect{0, 0, 720, 1280}));
}

TEST_F(UILayoutTest, NestedNodesResolveInsideTheirParents) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeNode("Panel", canvas, {400, 600}, {0, 100});  // 160..560 x 440..1040
  GameObject* header = GameObject::Create("Header", panel);
  header->Rect().SetAnchors({0, 1}, {1, 1});
  header->Rect().SetPivot({0.5f, 1});
  header->Rect().SetSizeDelta({-20, 80});  // inset 10 each side, 80 tall at the top
  GameObject* button = MakeNode("Button", header, {60, 40});
  button->Rect().SetAnchors({1, 0.5f}, {1, 0.5f});
  button->Rect().SetPivot({1, 0.5f});
  Frames(1);
  EXPECT_EQ(panel->Rect().WorldRect(), (Rect{160, 440, 400, 600}));
  // 400 - 20 = 380 wide around x = 360, hanging from the panel's top at 1040 down to 960. The
  // button below ends at the header's right edge, 550, and is centred on its middle, 1000.
  EXPECT_EQ(header->Rect().WorldRect(), (Rect{170, 960, 380, 80}));
  EXPECT_EQ(button->Rect().WorldRect(), (Rect{490, 980, 60, 40}));
}

TEST_F(UILayoutTest, ScaleAndRotationActAboutThePivotAndCarryToChildren) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* parent = MakeNode("Parent", canvas, {200, 100});  // centred at (360, 640)
  parent->Rect().SetLocalScale({2, 0.5f, 1});
  GameObject* child = MakeNode("Child", parent, {50, 50}, {50, 0});
  Frames(1);
  // WorldRect includes the scale: 200 * 2 by 100 * 0.5, still centred at (360, 640).
  EXPECT_EQ(parent->Rect().WorldRect(), (Rect{160, 615, 400, 50}));
  // The child's offset is scaled with its parent: 50 units right becomes 100 canvas units.
  EXPECT_EQ(child->Rect().WorldRect(), (Rect{410, 627.5f, 100, 25}));

  parent->Rect().SetLocalScale({1, 1, 1});
  parent->Rect().SetLocalRotation(90);
  Frames(1);
  Rect w = parent->Rect().WorldRect();
  // A quarter turn swaps the sides, so the box is 100 by 200 around the same centre. Sine and
  // cosine are not exact in floating point, hence the tolerance.
  EXPECT_NEAR(w.x, 310, 1e-3);
  EXPECT_NEAR(w.y, 540, 1e-3);
  EXPECT_NEAR(w.width, 100, 1e-3);
  EXPECT_NEAR(w.height, 200, 1e-3);
  // Rotated a quarter turn counter-clockwise, "right of the pivot" points up.
  Vec2 c = child->Rect().WorldRect().Center();
  EXPECT_NEAR(c.x, 360, 1e-3);
  EXPECT_NEAR(c.y, 690, 1e-3);
  // The origin of the child's local space is its pivot, which is also its centre here, so the
  // transform must lead to the same point as the rectangle.
  Vec2 viaTransform = UILayout::LocalToCanvas(child).Apply({0, 0});
  EXPECT_NEAR(viaTransform.x, 360, 1e-3);
  EXPECT_NEAR(viaTransform.y, 690, 1e-3);
}

TEST_F(UILayoutTest, InactiveSubtreesAreResolvedTooSoTheyShowInPlace) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* hidden = MakeNode("Hidden", canvas, {100, 100}, {100, 0});
  GameObject* inner = MakeNode("Inner", hidden, {10, 10});
  hidden->SetActive(false);
  Frames(1);
  EXPECT_EQ(inner->Rect().WorldRect(), (Rect{455, 635, 10, 10}));
}

TEST_F(UILayoutTest, ResolveSubtreeUpdatesAMovedChildWithinTheFrame) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeNode("Panel", canvas, {200, 200});
  GameObject* item = MakeNode("Item", panel, {20, 20});
  Frames(1);
  item->Rect().SetAnchoredPosition({50, 50});
  // No frame runs between the move and the check. The panel was resolved by the frame before, and
  // the item is placed against it: 360 + 50 - 10 = 400 and 640 + 50 - 10 = 680.
  UILayout::ResolveSubtree(item);
  EXPECT_EQ(item->Rect().WorldRect(), (Rect{400, 680, 20, 20}));
}

}  // namespace
}  // namespace iqtest

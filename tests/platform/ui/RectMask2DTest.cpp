/*
 * Checks that a rect mask limits both raycasts and drawing to its own rectangle, alone and nested
 * in another mask. The fixture puts a red row wider than the viewport inside it, so parts of the
 * row stick out on both sides. Tests then query hits, read pixels or look at render statistics,
 * using canvas coordinates instead of offsets from the centre. Layout changes are followed by a
 * frame before the results are read.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/base/Log.h"

#include "platform/ui/Image.h"
#include "platform/ui/UIRaycaster.h"
#include "platform/ui/UiFixture.h"

using namespace platform;

namespace iqtest {
namespace {

class RectMask2DTest : public UiFixture {
protected:
  // A 400x400 viewport at the centre (160..560, 440..840) masking a 600x100 row.
  void SetUp() override {
    UiFixture::SetUp();
    canvas = MakeCanvas("Canvas");
    viewport = MakeNode("Viewport", canvas, {400, 400});
    viewport->AddComponent<RectMask2D>();
    row = MakeNode("Row", viewport, {600, 100});
    row->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    Frames(1);
  }
  GameObject* canvas = nullptr;
  GameObject* viewport = nullptr;
  GameObject* row = nullptr;
};

TEST_F(RectMask2DTest, RaycastsOutsideTheMaskMissTheContent) {
  struct Case {
    Vec2 point;
    bool hit;
  };
  // The row itself spans x 60..660, so all four points lie on it. The two misses at 100 and 600
  // are due to the mask alone.
  const Case cases[] = {{{360, 640}, true}, {{170, 640}, true}, {{100, 640}, false}, {{600, 640}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Cat(c.point.x, ",", c.point.y));
    EXPECT_EQ(UIRaycaster::TopmostAt(c.point) == row, c.hit);
  }
  viewport->GetComponent<RectMask2D>()->SetEnabled(false);
  // No frame runs after the mask is switched off, so the raycast has to see the change at once.
  EXPECT_EQ(UIRaycaster::TopmostAt({100, 640}), row);
}

TEST_F(RectMask2DTest, NestedMasksIntersect) {
  GameObject* inner = GameObject::Create("Inner", viewport);
  inner->Rect().SetAnchors({0.5f, 0}, {1, 1});  // right half of the viewport: 360..560
  inner->Rect().SetSizeDelta({200, 0});         // ...widened to 260..660, beyond the outer mask
  inner->AddComponent<RectMask2D>();
  row->SetParent(inner);
  Frames(1);
  // What remains is the overlap of 260..660 and 160..560, so x 260..560.
  EXPECT_EQ(UIRaycaster::TopmostAt({300, 640}), row);
  EXPECT_EQ(UIRaycaster::TopmostAt({250, 640}), nullptr);  // outside the inner mask
  EXPECT_EQ(UIRaycaster::TopmostAt({580, 640}), nullptr);  // inside the inner, outside the outer
}

TEST_F(RectMask2DTest, DrawingIsClippedToTheMask) {
  Rgba red{255, 0, 0, 255}, black{0, 0, 0, 255};
  // The samples lie 10 inside and 10 outside the mask's edges at 160 and 560.
  EXPECT_EQ(ToRgba(Screen::ReadCanvasPixel({170, 640})), red);
  EXPECT_EQ(ToRgba(Screen::ReadCanvasPixel({550, 640})), red);
  EXPECT_EQ(ToRgba(Screen::ReadCanvasPixel({150, 640})), black);
  EXPECT_EQ(ToRgba(Screen::ReadCanvasPixel({570, 640})), black);
  // A sibling after the mask is not clipped.
  GameObject* after = MakeNode("After", canvas, {700, 10}, {0, -300});
  after->AddComponent<Image>()->SetColor({0, 1, 0, 1});
  Frames(1);
  // The green bar spans x 10..710, so x = 20 is on the bar but left of the viewport.
  EXPECT_EQ(ToRgba(Screen::ReadCanvasPixel({20, 340})), (Rgba{0, 255, 0, 255}));
}

TEST_F(RectMask2DTest, ContentScrolledFullyOutsideIsCulled) {
  // Moves the row up to y 1190..1290, clear of the viewport's top at 840. It is the scene's one
  // image, hence no draw calls and one culled.
  row->Rect().SetAnchoredPosition({0, 600});
  Frames(1);
  EXPECT_EQ(UIRenderer::LastStats().drawCalls, 0);
  EXPECT_EQ(UIRenderer::LastStats().culled, 1);
}

}  // namespace
}  // namespace iqtest

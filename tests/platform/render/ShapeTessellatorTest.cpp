/*
 * Checks the triangles built for rounded rectangles and ellipses: where the vertices lie, which
 * colour each role gets, and when geometry is reused. Geometry depends on shape and size, while
 * colours are worked out separately from a vertex's role and position, which lets differently
 * coloured shapes share one cache entry.
 */
#include "platform/render/ShapeTessellator.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

using Role = ShapeTessellator::Role;

// Distance of `p` outside a w x h rounded rectangle of radius r (negative inside).
float SignedDistance(Vec2 p, float w, float h, float r) {
  // Taking absolute values about the centre folds the four corners into one, and q is then
  // measured from the centre of that corner's arc. For a sharp 100 x 40 shape, (100.5, 20) gives q
  // = (0.5, -20) and a distance of 0.5; the middle gives -20.
  float qx = std::fabs(p.x - w / 2) - (w / 2 - r), qy = std::fabs(p.y - h / 2) - (h / 2 - r);
  float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

TEST(ShapeTessellatorTest, FeatherRingStraddlesTheEdgeByHalfAPixel) {
  struct Case {
    const char* name;
    float w, h, radius, feather;
  };
  const Case cases[] = {{"sharp", 100, 40, 0, 1}, {"rounded", 200, 100, 20, 1}, {"pill", 120, 40, 20, 0.5f},
                        {"radius too big", 60, 30, 50, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShapeStyle style;
    style.radius = c.radius;
    const auto& g = ShapeTessellator::Get(style, c.w, c.h, c.feather);
    // The radius is limited to half the shorter side, so 50 on a 60 x 30 shape counts as 15.
    float r = std::min(c.radius, std::min(c.w, c.h) / 2);
    int edge = 0;
    for (size_t i = 0; i < g.positions.size(); ++i) {
      float d = SignedDistance(g.positions[i], c.w, c.h, r);
      // A point half a pixel out on both axes of a sharp corner measures 0.707, which is 0.207
      // over the expected 0.5 and within the tolerance of 0.25.
      if (g.roles[i] == Role::FillEdge) {
        ++edge;
        // Rounded corners of a sharp rectangle's outer ring sit at most half a pixel out diagonally.
        EXPECT_NEAR(d, c.feather / 2, c.feather * 0.25f);
      } else {
        EXPECT_LE(d, 1e-3f);
      }
    }
    // Without this, geometry that has no feather ring at all would pass the loop above.
    EXPECT_GT(edge, 0);
    for (int idx : g.indices) ASSERT_LT(static_cast<size_t>(idx), g.positions.size());
    EXPECT_EQ(g.indices.size() % 3, 0u);
  }
}

TEST(ShapeTessellatorTest, BorderWithClearFillLeavesTheMiddleEmpty) {
  ShapeStyle ring;
  ring.kind = ShapeKind::Ellipse;
  ring.fill = Color::Clear();
  ring.borderWidth = 6;
  ring.borderColor = Color::White();
  Mesh m = ShapeTessellator::BuildMesh(ring, {0, 0, 100, 100}, 1);
  float nearest = 1e9f;
  for (auto& v : m.vertices) nearest = std::min(nearest, (v.position - Vec2{50, 50}).Magnitude());
  // The radius 50 less the border 6 is 44, and half the feather brings the innermost vertex to
  // 43.5. A filled middle with a centre vertex would give 0, and an empty mesh would leave 1e9.
  EXPECT_NEAR(nearest, 50 - 6 - 0.5f, 0.05f);  // the inner edge of the ring; no centre vertex
}

TEST(ShapeTessellatorTest, GradientColoursFollowThePosition) {
  ShapeStyle s;
  s.fill = Color::FromRgb(0xff0000);
  s.fill2 = Color::FromRgb(0x0000ff);
  s.gradient = GradientDirection::Vertical;
  EXPECT_EQ(ShapeTessellator::ColorOf(s, Role::Fill, {10, 100}, 50, 100), s.fill);  // top
  EXPECT_EQ(ShapeTessellator::ColorOf(s, Role::Fill, {10, 0}, 50, 100), s.fill2);   // bottom
  Color mid = ShapeTessellator::ColorOf(s, Role::Fill, {10, 50}, 50, 100);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.b, 0.5f);
  // The outer ring has zero alpha, so the edge fades out across the feather.
  EXPECT_EQ(ShapeTessellator::ColorOf(s, Role::FillEdge, {10, 100}, 50, 100).a, 0);
  s.gradient = GradientDirection::Horizontal;
  EXPECT_EQ(ShapeTessellator::ColorOf(s, Role::Fill, {0, 30}, 50, 100), s.fill);  // left
  EXPECT_EQ(ShapeTessellator::ColorOf(s, Role::Fill, {50, 30}, 50, 100), s.fill2);
}

TEST(ShapeTessellatorTest, SameShapeReusesItsCachedGeometry) {
  // Entries left by earlier tests would upset the exact sizes checked below.
  ShapeTessellator::ClearCache();
  ShapeStyle a;
  a.radius = 12;
  a.fill = Color::FromRgb(0x123456);
  ShapeStyle b = a;
  b.fill = Color::FromRgb(0xabcdef);  // colour only: same geometry
  const auto* first = &ShapeTessellator::Get(a, 80, 40, 1);
  EXPECT_EQ(&ShapeTessellator::Get(b, 80, 40, 1), first);
  EXPECT_EQ(ShapeTessellator::CacheSize(), 1u);
  ShapeTessellator::Get(a, 81, 40, 1);
  EXPECT_EQ(ShapeTessellator::CacheSize(), 2u);
}

TEST(ShapeTessellatorTest, SegmentsGrowWithRadiusWithinBounds) {
  EXPECT_EQ(ShapeTessellator::SegmentsFor(0), 0);
  int last = 0;
  for (float r : {1.f, 4.f, 16.f, 64.f, 256.f}) {
    int s = ShapeTessellator::SegmentsFor(r);
    EXPECT_GE(s, last);
    // More radius may never mean fewer segments, and the cap of 32 bounds the vertex count of very
    // large corners.
    EXPECT_LE(s, 32);
    last = s;
  }
  EXPECT_GE(ShapeTessellator::SegmentsFor(64), 8);
}

}  // namespace

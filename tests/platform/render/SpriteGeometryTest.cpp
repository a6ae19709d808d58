/*
 * Checks the quads that SpriteGeometry::Build writes for sliced, filled and aspect-preserving
 * sprites, and the rectangle that FitAspect returns. The sprites come from one helper, so texture
 * coordinates are known fractions: x 20 to 60 of an 80 wide texture is u 0.25 to 0.75. A quad
 * counts as six indices, and the distinct vertex coordinates show where the cuts fall.
 */
#include "platform/render/SpriteGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace platform;

namespace {

// A 40x20 sprite in the middle of a 80x40 texture, with 9-slice borders.
std::shared_ptr<Sprite> MakeSprite(SpriteBorder border) {
  // Four bytes per pixel, all 255; the tests read geometry and never the pixels.
  auto tex = std::make_shared<Texture>(80, 40, std::vector<uint8_t>(80 * 40 * 4, 255));
  return std::make_shared<Sprite>(tex, Rect{20, 10, 40, 20}, border, "test");
}

// The set sorts the values and drops exact duplicates, so an edge shared by several quads appears
// once, left to right.
std::vector<float> DistinctX(const Mesh& m) {
  std::set<float> xs;
  for (auto& v : m.vertices) xs.insert(v.position.x);
  return {xs.begin(), xs.end()};
}
std::vector<float> DistinctU(const Mesh& m) {
  std::set<float> us;
  for (auto& v : m.vertices) us.insert(v.uv.x);
  return {us.begin(), us.end()};
}

TEST(SpriteGeometryTest, SlicedKeepsCornersAndStretchesTheMiddle) {
  struct Case {
    const char* name;
    Rect dst;
    std::vector<float> xs;
    size_t quads;
  };
  // The side borders take 8 + 8 = 16. At width 100 a middle column remains, giving 3 x 3 = 9
  // quads; at 16 it vanishes, giving 2 x 3 = 6; at 8 each border is halved to 4.
  const Case cases[] = {
      {"wider than borders", {0, 0, 100, 50}, {0, 8, 92, 100}, 9},
      {"exactly the borders", {0, 0, 16, 50}, {0, 8, 16}, 6},
      {"narrower: borders shrink evenly", {0, 0, 8, 50}, {0, 4, 8}, 6},
  };
  auto sprite = MakeSprite({8, 4, 8, 6});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh m;
    SpriteGeometry::Build(*sprite, c.dst, {ImageType::Sliced}, m);
    EXPECT_EQ(DistinctX(m), c.xs);
    EXPECT_EQ(m.indices.size(), c.quads * 6);
  }
  // Texture coordinates: the sprite spans u 0.25..0.75; the 8-unit borders are 0.1 of u each.
  Mesh m;
  SpriteGeometry::Build(*sprite, {0, 0, 100, 50}, {ImageType::Sliced}, m);
  std::vector<float> us = DistinctU(m);
  ASSERT_EQ(us.size(), 4u);
  EXPECT_FLOAT_EQ(us[0], 0.25f);
  EXPECT_FLOAT_EQ(us[1], 0.35f);
  EXPECT_FLOAT_EQ(us[2], 0.65f);
  EXPECT_FLOAT_EQ(us[3], 0.75f);
  // The top row of the sprite (v = 0.25) is drawn at the top edge (y = 50): the canvas is y-up.
  for (auto& v : m.vertices) {
    if (v.position.y == 50) {
      EXPECT_FLOAT_EQ(v.uv.y, 0.25f);
    }
    if (v.position.y == 0) {
      EXPECT_FLOAT_EQ(v.uv.y, 0.75f);
    }
  }
}

TEST(SpriteGeometryTest, SlicedWithoutBordersOrCentreDegradesSensibly) {
  Mesh plain;
  SpriteGeometry::Build(*MakeSprite({}), {0, 0, 100, 50}, {ImageType::Sliced}, plain);
  EXPECT_EQ(plain.indices.size(), 6u);
  Mesh hollow;
  SpriteDrawOptions o{ImageType::Sliced};
  // Leaving out the centre removes one quad of the nine.
  o.fillCenter = false;
  SpriteGeometry::Build(*MakeSprite({8, 4, 8, 6}), {0, 0, 100, 50}, o, hollow);
  EXPECT_EQ(hollow.indices.size(), 8u * 6);
}

TEST(SpriteGeometryTest, FilledGrowsFromTheLeftWithItsTexture) {
  struct Case {
    float amount;
    float width;   // drawn width
    float u1;      // right edge uv
    size_t quads;
  };
  // The u range is 0.5 wide, so amount 0.25 ends at 0.25 + 0.25 * 0.5 = 0.375. Amount 2 draws the
  // same as 1, and 0 draws no quad at all.
  const Case cases[] = {{1, 100, 0.75f, 1}, {0.5f, 50, 0.5f, 1}, {0.25f, 25, 0.375f, 1}, {0, 0, 0, 0}, {2, 100, 0.75f, 1}};
  auto sprite = MakeSprite({});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    SpriteDrawOptions o{ImageType::Filled};
    o.fillAmount = c.amount;
    Mesh m;
    SpriteGeometry::Build(*sprite, {10, 0, 100, 20}, o, m);
    ASSERT_EQ(m.indices.size(), c.quads * 6);
    if (c.quads == 0) continue;
    float right = 0, u = 0;
    for (auto& v : m.vertices) {
      right = std::max(right, v.position.x);
      u = std::max(u, v.uv.x);
    }
    // The rect starts at x = 10, which is not part of the drawn width.
    EXPECT_FLOAT_EQ(right - 10, c.width);
    EXPECT_FLOAT_EQ(u, c.u1);
  }
}

TEST(SpriteGeometryTest, PreserveAspectCentresTheSpriteInsideTheRect) {
  // A 2:1 sprite in a 100x100 box: 100x50, centred vertically.
  EXPECT_EQ(SpriteGeometry::FitAspect({40, 20}, {0, 0, 100, 100}), (Rect{0, 25, 100, 50}));
  // Here the height is the limit: 200x100, with (300 - 200) / 2 = 50 left on each side.
  EXPECT_EQ(SpriteGeometry::FitAspect({40, 20}, {0, 0, 300, 100}), (Rect{50, 0, 200, 100}));
  Mesh m;
  SpriteDrawOptions o;
  o.preserveAspect = true;
  SpriteGeometry::Build(*MakeSprite({}), {0, 0, 100, 100}, o, m);
  float top = 0;
  for (auto& v : m.vertices) top = std::max(top, v.position.y);
  // The 50 high sprite spans y 25 to 75.
  EXPECT_FLOAT_EQ(top, 75);
}

}  // namespace

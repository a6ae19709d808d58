#include "platform/text/TextRasterizer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/text/FakeFont.h"
#include "platform/text/TextLayouter.h"

using platform::Color;
using platform::RichText;
using platform::TextBitmap;
using platform::TextLayouter;
using platform::TextRasterizer;
using platform::TextStyle;
using platform::Vec2;

namespace {

using Rgba = std::array<int, 4>;

// At size 10 the fake font draws "一" as an opaque box over columns 1..8 and rows 0..7 of its
// 10 x 10 cell, the cell's top-left at the box's top-left.
TextStyle RedStyle() {
  TextStyle style;
  style.fontSize = 10;
  style.color = Color::FromRgb(0xff0000);
  return style;
}

TextBitmap Draw(const std::string& text, const TextStyle& style, float scale = 1) {
  iqtest::FakeFont font;
  const auto layout = TextLayouter::Layout(RichText::Parse(text, style), style, {100, 100}, scale, font);
  return TextRasterizer::Rasterize(layout, style, font);
}

Rgba Pixel(const TextBitmap& b, int x, int y) {
  const uint8_t* p = b.At(x, y);
  return {p[0], p[1], p[2], p[3]};
}

constexpr Rgba Clear{0, 0, 0, 0};
constexpr Rgba Red{255, 0, 0, 255};
constexpr Rgba Blue{0, 0, 255, 255};

TEST(TextRasterizer, GlyphsTakeTheirRunColourWithStraightAlpha) {
  const TextBitmap b = Draw("一<color=#00ff0080>二</color>", RedStyle());
  ASSERT_EQ(b.width, 20);
  ASSERT_EQ(b.height, 10);
  EXPECT_EQ(b.offset, Vec2(0, 0));
  EXPECT_EQ(Pixel(b, 4, 4), Red);
  EXPECT_EQ(Pixel(b, 0, 4), Clear);  // the box's left margin
  EXPECT_EQ(Pixel(b, 4, 9), Clear);  // below the baseline
  EXPECT_EQ(Pixel(b, 14, 4), (Rgba{0, 255, 0, 128}));
}

TEST(TextRasterizer, OutlineSurroundsTheGlyphsInItsColour) {
  TextStyle style = RedStyle();
  style.outline = {true, Color::FromRgb(0x0000ff), 2};
  const TextBitmap b = Draw("一", style);
  // Stroked by the distance on every side.
  ASSERT_EQ(b.width, 14);
  ASSERT_EQ(b.height, 14);
  EXPECT_EQ(b.offset, Vec2(-2, -2));
  // The glyph starts at column 1 + 2; two pixels to its left are outline, the third is not.
  EXPECT_EQ(Pixel(b, 6, 6), Red);
  EXPECT_EQ(Pixel(b, 2, 6), Blue);
  EXPECT_EQ(Pixel(b, 1, 6), Blue);
  EXPECT_EQ(Pixel(b, 0, 6), Clear);
  // Below the glyph's bottom row (row 7 + 2).
  EXPECT_EQ(Pixel(b, 6, 11), Blue);
  EXPECT_EQ(Pixel(b, 6, 12), Clear);
}

TEST(TextRasterizer, HalfTransparentGlyphsBlendOverTheOutline) {
  TextStyle style = RedStyle();
  style.color.a = 0.5f;
  style.outline = {true, Color::FromRgb(0x0000ff), 1};
  const TextBitmap b = Draw("一", style);
  const Rgba mixed = Pixel(b, 5, 5);
  EXPECT_NEAR(mixed[0], 128, 1);
  EXPECT_EQ(mixed[1], 0);
  EXPECT_NEAR(mixed[2], 128, 1);
  EXPECT_EQ(mixed[3], 255);
}

TEST(TextRasterizer, ShadowIsTheShapeMovedByItsOffset) {
  TextStyle style = RedStyle();
  style.shadow = {true, {0, 1, 0, 0.5f}, {3, -3}};  // down and to the right
  const TextBitmap b = Draw("一", style);
  ASSERT_EQ(b.width, 13);
  ASSERT_EQ(b.height, 13);
  EXPECT_EQ(b.offset, Vec2(0, 0));
  EXPECT_EQ(Pixel(b, 5, 5), Red);                      // glyph over shadow
  EXPECT_EQ(Pixel(b, 10, 9), (Rgba{0, 255, 0, 128}));  // shadow only
  EXPECT_EQ(Pixel(b, 3, 9), Clear);
  EXPECT_EQ(Pixel(b, 1, 0), Red);
  EXPECT_EQ(Pixel(b, 4, 3), Red);

  style.shadow.offset = {-2, 2};  // up and to the left: the bitmap now starts above the box
  const TextBitmap up = Draw("一", style);
  EXPECT_EQ(up.offset, Vec2(-2, -2));
  EXPECT_EQ(Pixel(up, 1, 0), (Rgba{0, 255, 0, 128}));
}

TEST(TextRasterizer, ShadowFollowsTheOutline) {
  TextStyle style = RedStyle();
  style.outline = {true, Color::FromRgb(0x0000ff), 1};
  style.shadow = {true, {0, 0, 0, 1}, {4, 0}};
  const TextBitmap b = Draw("一", style);
  ASSERT_EQ(b.width, 16);
  // The outline's right edge is column 8 + 1 + 1 = 10; the shadow of it reaches column 14.
  EXPECT_EQ(Pixel(b, 14, 5), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(Pixel(b, 15, 5), Clear);
}

TEST(TextRasterizer, ScaleRasterisesAtMorePixelsForTheSameCanvasSize) {
  TextStyle style = RedStyle();
  style.outline = {true, Color::FromRgb(0x0000ff), 1};
  const TextBitmap one = Draw("一", style, 1);
  const TextBitmap two = Draw("一", style, 2);
  EXPECT_EQ(two.width, one.width * 2);
  EXPECT_EQ(two.Size(), one.Size());
  EXPECT_EQ(two.offset, one.offset);
}

TEST(TextRasterizer, PlaceInPutsTheBitmapInLayoutSpace) {
  TextStyle style = RedStyle();
  style.outline = {true, Color::FromRgb(0x0000ff), 2};
  const TextBitmap b = Draw("一", style, 2);
  // A box with its lower-left corner at (100, 200) and 50 high: its top edge is at y 250.
  const platform::Rect r = b.PlaceIn({100, 200, 80, 50});
  EXPECT_FLOAT_EQ(r.x, 98);
  EXPECT_FLOAT_EQ(r.yMax(), 252);
  EXPECT_FLOAT_EQ(r.width, 14);
  EXPECT_FLOAT_EQ(r.height, 14);
}

TEST(TextRasterizer, NothingVisibleGivesAnEmptyBitmap) {
  EXPECT_EQ(Draw("   ", RedStyle()).width, 0);
  EXPECT_EQ(Draw("", RedStyle()).width, 0);
}

}  // namespace

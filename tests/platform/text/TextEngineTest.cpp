/*
 * Tests TextEngine from font lookup through layout and rasterising to the bitmap cache. Most tests
 * use a real system font whose exact shapes are unknown, so they compare two bitmaps or use loose
 * thresholds instead of naming pixels. The engine's Rasterizations counter tells a cache hit from
 * fresh work. The last two tests hand the engine a FakeFont, to control availability and count
 * render calls.
 */
#include "platform/text/TextEngine.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Log.h"
#include "support/ScratchDir.h"
#include "platform/text/FakeFont.h"
#include "platform/text/FontLocator.h"
#include "platform/text/TextLayouter.h"

using platform::Color;
using platform::Log;
using platform::LogLevel;
using platform::TextBitmap;
using platform::TextEngine;
using platform::TextStyle;

namespace {

// Sets an environment variable for the test's lifetime and restores it after.
class EnvVar {
public:
  // The old value is copied into a string before the change, because the pointer from getenv may
  // not survive setenv. A null value means the variable is to be absent.
  EnvVar(const char* name, const char* value) : _name(name) {
    if (const char* old = getenv(name)) _old = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  // A variable that did not exist before is removed, not left empty. Nested instances unwind in
  // reverse order, so each one restores what it found.
  ~EnvVar() {
    if (_old) setenv(_name, _old->c_str(), 1);
    else unsetenv(_name);
  }

private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* _name;
  std::optional<std::string> _old;
};

// Real fonts from the system (fonts-wqy-microhei is part of the setup), IQ_FONT unset.
class TextEngineTest : public ::testing::Test {
protected:
  // Must stay declared before _engine: members are built in order, so the variable is already gone
  // when the engine is constructed.
  EnvVar _noOverride{"IQ_FONT", nullptr};
  TextEngine _engine;

  static TextStyle Red(int size = 30) {
    TextStyle style;
    style.fontSize = size;
    style.color = Color::FromRgb(0xff0000);
    return style;
  }
};

struct Census {
  int inked = 0;         // pixels with any alpha
  int opaque = 0;        // pixels with full alpha
  int offColour = 0;     // inked pixels whose colour is neither of the expected two
  int second = 0;        // opaque pixels of the second colour
  // Sum of all alpha values, which measures stroke weight including soft edges.
  long alphaTotal = 0;
};

// Counts the bitmap's pixels against a glyph colour and an optional effect colour.
Census Count(const TextBitmap& b, Color glyph, std::optional<Color> effect = std::nullopt) {
  // The conversion truncates, which is exact for the colours used here, since their channels are
  // all 0 or 1.
  const auto same = [](const uint8_t* p, Color c) {
    return p[0] == static_cast<int>(c.r * 255) && p[1] == static_cast<int>(c.g * 255) && p[2] == static_cast<int>(c.b * 255);
  };
  Census census;
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      const uint8_t* p = b.At(x, y);
      // A fully transparent pixel shows no colour, so its colour bytes are not judged.
      if (p[3] == 0) continue;
      ++census.inked;
      census.alphaTotal += p[3];
      if (p[3] == 255) ++census.opaque;
      const bool isGlyph = same(p, glyph);
      const bool isEffect = effect && same(p, *effect);
      if (isEffect && p[3] == 255) ++census.second;
      // Where glyph and effect edges blend the colour lies between them; only count strangers.
      if (!isGlyph && !isEffect && !effect) ++census.offColour;
    }
  }
  return census;
}

TEST_F(TextEngineTest, FindsASystemFontThatCoversChinese) {
  EXPECT_TRUE(_engine.HasFont());
  EXPECT_FALSE(_engine.FontFile().empty());
  EXPECT_TRUE(platform::FontLocator::FindCjk().Found());
}

TEST_F(TextEngineTest, RastersGlyphsInTheRequestedColour) {
  const auto bitmap = _engine.Rasterize("中文测试", Red(), {300, 60});
  ASSERT_TRUE(bitmap);
  // Four characters at size 30 advance about 120 pixels, so 100 leaves room for blank space at
  // their sides.
  EXPECT_GT(bitmap->width, 100);
  EXPECT_GT(bitmap->height, 20);
  // Four bytes per pixel, with no padding between rows.
  EXPECT_EQ(bitmap->pixels.size(), static_cast<size_t>(bitmap->width) * bitmap->height * 4);
  const Census census = Count(*bitmap, Red().color);
  EXPECT_GT(census.opaque, 200);
  // Straight alpha: even the anti-aliased edge pixels keep the text colour.
  EXPECT_EQ(census.offColour, 0);
}

TEST_F(TextEngineTest, OutlineAddsPixelsOfItsColourAroundTheGlyphs) {
  TextStyle style = Red();
  const auto plain = _engine.Rasterize("中文", style, {300, 60});
  style.outline = {true, Color::FromRgb(0x0000ff), 2};
  const auto outlined = _engine.Rasterize("中文", style, {300, 60});
  ASSERT_TRUE(plain && outlined);
  // An outline of 2 grows the bitmap on both sides: 2 + 2 = 4.
  EXPECT_EQ(outlined->width, plain->width + 4);
  EXPECT_EQ(outlined->height, plain->height + 4);
  const Census census = Count(*outlined, style.color, style.outline.color);
  EXPECT_GT(census.second, 100);
  // At least half of the opaque outline pixels must be newly inked. The rest may lie over soft
  // glyph edges that the plain bitmap already counted.
  EXPECT_GT(census.inked, Count(*plain, style.color).inked + census.second / 2);
}

TEST_F(TextEngineTest, ShadowIsACopyAtTheOffset) {
  TextStyle style = Red();
  style.color = Color::FromRgb(0xffffff);
  const auto plain = _engine.Rasterize("中", style, {100, 60});
  // The offset is y-up, so -4 moves the shadow down, which is towards higher rows in the bitmap.
  style.shadow = {true, Color::FromRgb(0x000000), {4, -4}};
  const auto shadowed = _engine.Rasterize("中", style, {100, 60});
  ASSERT_TRUE(plain && shadowed);
  EXPECT_EQ(shadowed->width, plain->width + 4);
  EXPECT_EQ(shadowed->height, plain->height + 4);
  // The shadow only extends right and down, so the top-left corner does not move.
  EXPECT_EQ(shadowed->offset, plain->offset);
  // Every opaque glyph pixel of the plain bitmap casts an opaque black pixel 4 right and 4 down,
  // unless the glyph itself covers that spot.
  int cast = 0, missing = 0;
  for (int y = 0; y < plain->height; ++y) {
    for (int x = 0; x < plain->width; ++x) {
      if (plain->At(x, y)[3] != 255) continue;
      // The bounds are tested before At is called. Outside the plain bitmap there is no glyph that
      // could cover the spot.
      const bool coveredByGlyph = x + 4 < plain->width && y + 4 < plain->height && plain->At(x + 4, y + 4)[3] > 0;
      if (coveredByGlyph) continue;
      // Always in range, because the shadowed bitmap is 4 pixels larger in each direction.
      const uint8_t* p = shadowed->At(x + 4, y + 4);
      if (p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 255) ++cast;
      else ++missing;
    }
  }
  // Guards against an empty loop: with no opaque pixels at all, missing would be 0 too.
  EXPECT_GT(cast, 20);
  EXPECT_EQ(missing, 0);
}

TEST_F(TextEngineTest, BoldDrawsHeavierStrokes) {
  TextStyle style = Red();
  const auto regular = _engine.Rasterize("中文", style, {300, 60});
  const auto bold = _engine.Rasterize("<b>中文</b>", style, {300, 60});
  ASSERT_TRUE(regular && bold);
  // Bold must carry over 10 percent more ink than regular.
  EXPECT_GT(Count(*bold, style.color).alphaTotal, Count(*regular, style.color).alphaTotal * 11 / 10);
}

TEST_F(TextEngineTest, ScaleKeepsTheCanvasSizeWithMorePixels) {
  const auto one = _engine.Rasterize("中文", Red(), {300, 60}, 1);
  const auto two = _engine.Rasterize("中文", Red(), {300, 60}, 2);
  ASSERT_TRUE(one && two);
  // Doubling the scale doubles the pixels, while Size() stays in canvas units. The tolerances
  // allow for rounding at each scale.
  EXPECT_NEAR(two->width, one->width * 2, 2);
  EXPECT_NEAR(two->Size().x, one->Size().x, 1);
  EXPECT_NEAR(two->Size().y, one->Size().y, 1);
}

TEST_F(TextEngineTest, ChineseParagraphWrapsInsideTheBoxWithoutLeadingPunctuation) {
  const std::string text = "守株待兔，比喻死守狭隘经验，不知变通。画蛇添足，比喻做了多余的事，反而不恰当。";
  TextStyle style = Red(24);
  // A box height of 0 does not cut the text off: the lines below are all expected to be there.
  const auto layout = _engine.Layout(text, style, {200, 0});
  ASSERT_GT(layout->lines.size(), 2u);
  for (const auto& line : layout->lines) {
    EXPECT_LE(line.width, 200);
    // Reading the first fragment is fine because the text has no newlines, so no line is blank.
    const std::string& first = layout->fragments[line.firstFragment].text;
    size_t pos = 0;
    EXPECT_FALSE(platform::TextLayouter::IsNoStart(platform::Utf8::Next(first, pos))) << first;
  }
  // Nothing is truncated, so the preferred height is the bottom of the last line.
  EXPECT_FLOAT_EQ(layout->preferredHeight, layout->lines.back().top + layout->lines.back().height);
  // The preferred width is that of the unwrapped text, hence wider than the box.
  EXPECT_GT(layout->preferredWidth, 200);
}

TEST_F(TextEngineTest, UnchangedRequestsAreNotRasterisedAgain) {
  TextStyle style = Red();
  const auto first = _engine.Rasterize("金币 +100", style, {300, 60});
  const auto again = _engine.Rasterize("金币 +100", style, {300, 60});
  EXPECT_EQ(_engine.Rasterizations(), 1u);
  // Both calls return the same bitmap object, not equal copies.
  EXPECT_EQ(first, again);

  style.color = Color::FromRgb(0x00ff00);
  const auto recoloured = _engine.Rasterize("金币 +100", style, {300, 60});
  EXPECT_EQ(_engine.Rasterizations(), 2u);
  EXPECT_NE(recoloured->id, first->id);
  // Each of these calls changes one more input: box height, scale, shadow, then text. That adds
  // four to the two so far, giving six.
  _engine.Rasterize("金币 +100", style, {300, 61});
  _engine.Rasterize("金币 +100", style, {300, 61}, 2);
  style.shadow.on = true;
  _engine.Rasterize("金币 +100", style, {300, 61}, 2);
  _engine.Rasterize("金币 +200", style, {300, 61}, 2);
  EXPECT_EQ(_engine.Rasterizations(), 6u);

  // The first request is still cached.
  EXPECT_EQ(_engine.Rasterize("金币 +100", Red(), {300, 60}), first);
  EXPECT_EQ(_engine.Rasterizations(), 6u);
}

TEST_F(TextEngineTest, CacheDropsTheLeastRecentlyUsedBitmapPastItsBound) {
  // Room for two bitmaps; the byte limit of 32 MiB is far too large to matter here.
  _engine.SetCacheLimits(2, 32u << 20);
  _engine.Rasterize("一", Red(), {100, 60});
  _engine.Rasterize("二", Red(), {100, 60});
  _engine.Rasterize("一", Red(), {100, 60});  // "二" is now the oldest
  _engine.Rasterize("三", Red(), {100, 60});
  EXPECT_EQ(_engine.Rasterizations(), 3u);
  EXPECT_EQ(_engine.CachedBitmaps(), 2u);
  _engine.Rasterize("一", Red(), {100, 60});
  EXPECT_EQ(_engine.Rasterizations(), 3u);
  // It was evicted by the third text, so it has to be drawn again.
  _engine.Rasterize("二", Red(), {100, 60});
  EXPECT_EQ(_engine.Rasterizations(), 4u);

  // Lowering the limits evicts at once, without waiting for the next request.
  _engine.SetCacheLimits(100, 1);  // bytes bound: nothing fits any more
  EXPECT_EQ(_engine.CachedBytes(), 0u);
}

TEST_F(TextEngineTest, MissingFontFileLogsOnceAndFallsBackToTheSystemFont) {
  Log::Capture capture;
  _engine.SetFontFile("/nonexistent/fonts/missing.ttf");
  EXPECT_TRUE(_engine.Rasterize("中文", Red(), {300, 60}));
  // A different text, so the cache cannot answer; even so, the bad path is not reported a second
  // time.
  EXPECT_TRUE(_engine.Rasterize("中文字", Red(), {300, 60}));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "/nonexistent/fonts/missing.ttf"));
  EXPECT_NE(_engine.FontFile(), "/nonexistent/fonts/missing.ttf");
}

TEST_F(TextEngineTest, FileThatIsNotAFontFallsBackToo) {
  ScratchDir dir;
  const std::string path = dir.File("broken.ttf");
  // The file exists but its content is no font, a different failure from a missing file, with its
  // own message.
  ScratchDir::Write(path, "not a font at all");
  Log::Capture capture;
  _engine.SetFontFile(path);
  EXPECT_TRUE(_engine.Rasterize("中文", Red(), {300, 60}));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "is not a font"));
}

TEST_F(TextEngineTest, FontFileComesFromTheSettingThenTheEnvironment) {
  // Any installed font will do, since only its path is compared.
  const std::string other = platform::FontLocator::FindAny().path;
  ASSERT_FALSE(other.empty());
  {
    EnvVar env("IQ_FONT", other.c_str());
    TextEngine fromEnv;
    EXPECT_EQ(fromEnv.FontFile(), other);
    // An explicit setting wins over the environment variable.
    fromEnv.SetFontFile(_engine.FontFile());
    EXPECT_EQ(fromEnv.FontFile(), _engine.FontFile());
  }
  EnvVar env("IQ_FONT", "/nonexistent/env-font.ttf");
  // Capturing starts before the engine exists, so the error is caught whether the lookup happens
  // in the constructor or in HasFont.
  Log::Capture capture;
  TextEngine badEnv;
  EXPECT_TRUE(badEnv.HasFont());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "IQ_FONT"));
}

TEST_F(TextEngineTest, SwitchingFontsForgetsCachedBitmaps) {
  _engine.Rasterize("中", Red(), {100, 60});
  // Setting the very same file still empties the cache, so the next request counts as a second
  // rasterisation.
  _engine.SetFontFile(_engine.FontFile());
  _engine.Rasterize("中", Red(), {100, 60});
  EXPECT_EQ(_engine.Rasterizations(), 2u);
}

TEST(TextEngineNoFont, LaysOutEmptyAndDrawsNothing) {
  auto font = std::make_unique<iqtest::FakeFont>();
  // Set before the font is handed over, so the engine never sees it as available.
  font->available = false;
  TextEngine engine(std::move(font));
  EXPECT_FALSE(engine.HasFont());
  EXPECT_EQ(engine.Rasterize("中文", TextStyle{}, {100, 100}), nullptr);
  // Without a font the bitmap is null, but the layout is still an object that can be read, with no
  // lines and zero size.
  const auto layout = engine.Layout("中文", TextStyle{}, {100, 100});
  EXPECT_TRUE(layout->lines.empty());
  EXPECT_EQ(layout->PreferredSize(), platform::Vec2(0, 0));
}

TEST(TextEngineNoFont, InvisibleTextIsCachedToo) {
  auto font = std::make_unique<iqtest::FakeFont>();
  // Ownership moves into the engine; this raw pointer stays valid as long as the engine lives.
  iqtest::FakeFont* fake = font.get();
  TextEngine engine(std::move(font));
  EXPECT_EQ(engine.Rasterize("   ", TextStyle{}, {100, 100}), nullptr);
  // A null result is remembered like a bitmap: the second call triggers no new layout, and the
  // font is never asked to render blanks.
  EXPECT_EQ(engine.Rasterize("   ", TextStyle{}, {100, 100}), nullptr);
  EXPECT_EQ(engine.Layouts(), 1u);
  EXPECT_EQ(fake->renders, 0);
}

}  // namespace

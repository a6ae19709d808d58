/*
 * Checks line breaking, alignment and measuring in TextLayouter with a fake font whose round
 * metrics make every expected number exact. Text first goes through RichText::Parse, and the runs
 * go to Layout, which returns lines that point into a shared list of fragments. The box and the
 * preferred size are in canvas units, while line and fragment positions are in pixels, that is,
 * multiplied by the scale.
 */
#include "platform/text/TextLayouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/FakeFont.h"

using platform::HorizontalWrapMode;
using platform::RichText;
using platform::TextAnchor;
using platform::TextLayout;
using platform::TextLayouter;
using platform::TextStyle;
using platform::Vec2;
using platform::VerticalWrapMode;

namespace {

// At size 10 the fake font advances CJK characters 10 px and everything else 5 px; a line's glyph
// box is 10 px high and lines are 12 px apart.
TextStyle Style10() {
  TextStyle style;
  style.fontSize = 10;
  return style;
}

// The font lives only for this call, so tests may read just what the layout itself stores.
TextLayout Lay(const std::string& text, const TextStyle& style, Vec2 box, float scale = 1) {
  iqtest::FakeFont font;
  return TextLayouter::Layout(RichText::Parse(text, style), style, box, scale, font);
}

// The text of each visible line, pieces of one line joined.
std::vector<std::string> Lines(const TextLayout& layout) {
  std::vector<std::string> lines;
  for (const auto& line : layout.lines) {
    std::string text;
    // A line owns a contiguous range of fragments. A blank line has none and yields an empty
    // string.
    for (size_t i = 0; i < line.fragmentCount; ++i) text += layout.fragments[line.firstFragment + i].text;
    lines.push_back(text);
  }
  return lines;
}

struct WrapCase {
  const char* name;
  const char* text;
  float width;
  std::vector<std::string> lines;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksLinesWhereTheyMay) {
  const WrapCase& c = GetParam();
  // Height 0 sets no limit, so lines are not truncated here.
  EXPECT_EQ(Lines(Lay(c.text, Style10(), {c.width, 0})), c.lines);
}

// Width 30 holds three CJK characters or six others. In "一二三，四" the comma would start line two, so
// 三 moves down with it; in "一，" at width 10 there is nothing to move without emptying the first
// line, so the comma has to start the second. "中文abc" measures 20 + 15 = 35: it stays whole at
// width 35, but at 30 the word moves down. "hello" fills 25 exactly, and the space after it may
// hang over.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrapping,
    ::testing::Values(
        WrapCase{"CjkBetweenAnyCharacters", "一二三四五六七", 30, {"一二三", "四五六", "七"}},
        WrapCase{"LatinAtSpaces", "hello world foo", 50, {"hello", "world foo"}},
        WrapCase{"TrailingSpaceMayHangPastTheEdge", "hello world", 25, {"hello", "world"}},
        WrapCase{"ExplicitNewline", "ab\ncd", 100, {"ab", "cd"}},
        WrapCase{"EmptyLinesKept", "一\n\n二", 100, {"一", "", "二"}},
        WrapCase{"NewlineAndWrapTogether", "一二三\n四", 20, {"一二", "三", "四"}},
        WrapCase{"ClosingPunctuationTakesThePreviousCharacterAlong", "一二三，四", 30, {"一二", "三，四"}},
        WrapCase{"TwoClosingMarksStayTogether", "一二三。」", 30, {"一二", "三。」"}},
        WrapCase{"OpeningPunctuationMovesDown", "一二（三）", 30, {"一二", "（三）"}},
        WrapCase{"LatinCommaAfterCjkStaysOnTheLine", "一二三,四", 30, {"一二", "三,四"}},
        WrapCase{"UnavoidableClosingPunctuationStartsTheLine", "一，", 10, {"一", "，"}},
        WrapCase{"WordLongerThanTheBoxBreaksBetweenLetters", "abcdefghij", 20, {"abcd", "efgh", "ij"}},
        WrapCase{"LongWordAfterAShortOne", "a abcdefg", 20, {"a", "abcd", "efg"}},
        WrapCase{"MixedScripts", "中文abc def", 30, {"中文", "abc", "def"}},
        WrapCase{"LatinWordSticksToCjkOnlyWhenItFits", "中文abc def", 35, {"中文abc", "def"}},
        WrapCase{"AfterAHyphen", "well-known", 30, {"well-", "known"}},
        WrapCase{"ZeroWidthBoxDoesNotWrap", "一二三 abc", 0, {"一二三 abc"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(TextLayouter, OverflowModeOnlyBreaksAtNewlines) {
  TextStyle style = Style10();
  style.horizontalOverflow = HorizontalWrapMode::Overflow;
  const TextLayout layout = Lay("一二三四五六\n七", style, {30, 100});
  EXPECT_EQ(Lines(layout), (std::vector<std::string>{"一二三四五六", "七"}));
  // Six characters of 10 pixels run past the box of 30 and are still measured in full.
  EXPECT_EQ(layout.lines[0].width, 60);
}

TEST(TextLayouter, LineWidthLeavesOutTrailingSpaces) {
  const TextLayout layout = Lay("ab   \ncd", Style10(), {100, 0});
  ASSERT_EQ(layout.lines.size(), 2u);
  // Two letters of 5 pixels; counting the three spaces would give 25.
  EXPECT_EQ(layout.lines[0].width, 10);
}

// Expected position at scale 1; the test multiplies it by the scale.
struct AlignCase {
  TextAnchor anchor;
  int x;
  int top;
};

class Alignment : public ::testing::TestWithParam<AlignCase> {};

// "一二" is 20 x 10 pixels at size 10, in a box of 100 x 50.
TEST_P(Alignment, PlacesTheBlockInTheBox) {
  TextStyle style = Style10();
  style.alignment = GetParam().anchor;
  for (float scale : {1.f, 2.f}) {
    const TextLayout layout = Lay("一二", style, {100, 50}, scale);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].x, GetParam().x * scale) << "scale " << scale;
    EXPECT_EQ(layout.lines[0].top, GetParam().top * scale) << "scale " << scale;
    EXPECT_EQ(layout.fragments[0].pixelSize, 10 * scale);
    // The ascent at size 10 is 8, so the baseline lies 8 below the line's top.
    EXPECT_EQ(layout.fragments[0].baseline, (GetParam().top + 8) * scale);
  }
}

// The free space is 100 - 20 = 80 across and 50 - 10 = 40 down. Centred anchors take half of it,
// right and lower anchors all of it.
INSTANTIATE_TEST_SUITE_P(NineAnchors, Alignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0}, AlignCase{TextAnchor::UpperCenter, 40, 0},
                                           AlignCase{TextAnchor::UpperRight, 80, 0}, AlignCase{TextAnchor::MiddleLeft, 0, 20},
                                           AlignCase{TextAnchor::MiddleCenter, 40, 20}, AlignCase{TextAnchor::MiddleRight, 80, 20},
                                           AlignCase{TextAnchor::LowerLeft, 0, 40}, AlignCase{TextAnchor::LowerCenter, 40, 40},
                                           AlignCase{TextAnchor::LowerRight, 80, 40}));

TEST(TextLayouter, EachLineIsAlignedOnItsOwn) {
  TextStyle style = Style10();
  style.alignment = TextAnchor::UpperRight;
  const TextLayout layout = Lay("一\n一二三", style, {100, 0});
  ASSERT_EQ(layout.lines.size(), 2u);
  // The lines are 10 and 30 wide, so right alignment starts them at 100 - 10 = 90 and 100 - 30 =
  // 70.
  EXPECT_EQ(layout.lines[0].x, 90);
  EXPECT_EQ(layout.lines[1].x, 70);
}

TEST(TextLayouter, LineSpacingMultipliesTheDistanceBetweenBaselines) {
  TextStyle style = Style10();
  style.lineSpacing = 1.5f;
  const TextLayout layout = Lay("一\n二", style, {100, 0});
  ASSERT_EQ(layout.lines.size(), 2u);
  // The line skip of 12 times 1.5 is 18. The last line adds only its glyph height, so the total is
  // 18 + 10 = 28.
  EXPECT_EQ(layout.lines[1].top - layout.lines[0].top, 18);
  EXPECT_FLOAT_EQ(layout.preferredHeight, 28);
}

TEST(TextLayouter, PreferredSizeIsTheUnwrappedWidthAndTheWrappedHeight) {
  // At scale 2 the preferred size is still in canvas units: six characters make 60 unwrapped, and
  // two wrapped lines make 12 + 10 = 22. The box height of 5 does not reduce it.
  const TextLayout layout = Lay("一二三四五六", Style10(), {30, 5}, 2);
  EXPECT_FLOAT_EQ(layout.preferredWidth, 60);
  EXPECT_FLOAT_EQ(layout.preferredHeight, 22);
}

TEST(TextLayouter, TruncateDropsLinesBelowTheBoxAndOverflowKeepsThem) {
  TextStyle style = Style10();
  // Lines at 0, 12 and 24 are 10 high: the third ends at 34, below a box of 25.
  const TextLayout truncated = Lay("一\n二\n三", style, {100, 25});
  EXPECT_EQ(Lines(truncated), (std::vector<std::string>{"一", "二"}));
  EXPECT_TRUE(truncated.truncated);
  // The preferred height still counts the dropped line, so it tells how tall a box would show
  // everything.
  EXPECT_FLOAT_EQ(truncated.preferredHeight, 34);

  style.verticalOverflow = VerticalWrapMode::Overflow;
  const TextLayout overflowing = Lay("一\n二\n三", style, {100, 25});
  EXPECT_EQ(overflowing.lines.size(), 3u);
  EXPECT_FALSE(overflowing.truncated);
}

TEST(TextLayouter, OverflowingTextCentresAroundTheBox) {
  TextStyle style = Style10();
  style.alignment = TextAnchor::MiddleCenter;
  style.horizontalOverflow = HorizontalWrapMode::Overflow;
  style.verticalOverflow = VerticalWrapMode::Overflow;
  const TextLayout layout = Lay("一二三四", style, {20, 6});
  // Text larger than its box gets negative offsets: (20 - 40) / 2 = -10 across and (6 - 10) / 2 =
  // -2 down.
  EXPECT_EQ(layout.lines[0].x, -10);
  EXPECT_EQ(layout.lines[0].top, -2);
}

TEST(TextLayouter, MixedSizesShareTheLargestLineHeight) {
  const TextLayout layout = Lay("a<size=20>B</size>c", Style10(), {100, 0});
  ASSERT_EQ(layout.lines.size(), 1u);
  ASSERT_EQ(layout.fragments.size(), 3u);
  EXPECT_EQ(layout.lines[0].height, 20);
  EXPECT_EQ(layout.fragments[1].pixelSize, 20);
  EXPECT_EQ(layout.fragments[1].x, 5);
  // The small "a" advances 5 and the size 20 "B" advances 10, so "c" starts at 15.
  EXPECT_EQ(layout.fragments[2].x, 15);
  // The baseline follows the largest ascent, 0.8 * 20 = 16, and the small letters stand on it too.
  for (const auto& f : layout.fragments) EXPECT_EQ(f.baseline, 16);
}

TEST(TextLayouter, BestFitShrinksToTheLargestSizeThatFits) {
  TextStyle style;
  style.fontSize = 20;
  style.bestFit = true;
  style.bestFitMinSize = 2;
  // Ten characters fit one 50 px line from size 5 down.
  const TextLayout fitted = Lay("一二三四五六七八九十", style, {50, 10});
  // At size 6 the text would need two lines, 7 + 5 = 12 high, which is over the box height of 10.
  EXPECT_EQ(fitted.fontSize, 5);
  EXPECT_EQ(fitted.lines.size(), 1u);
  EXPECT_EQ(fitted.fragments[0].pixelSize, 5);

  style.bestFitMinSize = 8;
  const TextLayout floor = Lay("一二三四五六七八九十", style, {50, 10});
  // The minimum size wins even though the text does not fit at 8.
  EXPECT_EQ(floor.fontSize, 8);

  style.bestFit = false;
  EXPECT_EQ(Lay("一二三四五六七八九十", style, {50, 10}).fontSize, 20);
}

TEST(TextLayouter, BestFitScalesRichTextSizesAlong) {
  TextStyle style;
  style.fontSize = 20;
  style.bestFit = true;
  style.bestFitMinSize = 2;
  // Without wrapping, only shrinking can make the text fit the width.
  style.horizontalOverflow = HorizontalWrapMode::Overflow;
  // One line of a size-s and a size-2s character is 3s wide: it fits 30 px at size 10.
  const TextLayout layout = Lay("一<size=40>二</size>", style, {30, 100});
  ASSERT_EQ(layout.fragments.size(), 2u);
  EXPECT_EQ(layout.fontSize, 10);
  // The tag's 40 is twice the base size of 20, and that ratio is kept when the base shrinks to 10.
  EXPECT_EQ(layout.fragments[1].pixelSize, 20);
}

TEST(TextLayouter, EmptyTextHasNoLinesAndNoSize) {
  const TextLayout layout = Lay("", Style10(), {100, 100});
  // Empty text has no line at all, unlike a blank line between two newlines, which is kept.
  EXPECT_TRUE(layout.lines.empty());
  EXPECT_FLOAT_EQ(layout.preferredHeight, 0);
}

}  // namespace

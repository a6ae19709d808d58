/*
 * Checks how RichText::Parse cuts tagged text into runs of a single style. Describe flattens a run
 * into one string, so a case lists its expected runs as text and a single comparison covers
 * wording, colour, size and weight. One parametrised test serves two tables: tags that take effect
 * and tags that stay in the text.
 */
#include "platform/text/RichText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using platform::RichText;
using platform::TextRun;
using platform::TextStyle;

namespace {

// One run as "text/#rrggbbaa/size[/b]".
std::string Describe(const TextRun& run) {
  // Rounding matters: a channel stored as a float can come back a hair under its byte value, and
  // truncation would then print one too low.
  const auto byte = [](float v) { return static_cast<unsigned>(std::lround(v * 255)); };
  // "#rrggbbaa" needs nine characters and a terminator.
  char color[16];
  std::snprintf(color, sizeof color, "#%02x%02x%02x%02x", byte(run.color.r), byte(run.color.g),
                byte(run.color.b), byte(run.color.a));
  return run.text + "/" + color + "/" + std::to_string(run.size) + (run.bold ? "/b" : "");
}

// Every case starts from this grey at size 20, so any other colour or size in a result must come
// from a tag.
TextStyle BaseStyle() {
  TextStyle style;
  style.fontSize = 20;
  style.color = platform::Color::FromRgb(0x808080);
  return style;
}

struct ParseCase {
  const char* input;
  std::vector<std::string> runs;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, SplitsIntoStyledRuns) {
  const ParseCase& c = GetParam();
  std::vector<std::string> got;
  for (const TextRun& run : RichText::Parse(c.input, BaseStyle())) got.push_back(Describe(run));
  EXPECT_EQ(got, c.runs) << "input: " << c.input;
}

// Tag names and hex digits ignore case. Six digits mean full alpha (ff), while eight digits carry
// their own, such as 80. In the nested size case, closing the colour returns z to grey but leaves
// it at size 40, as the size tag is still open.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    ::testing::Values(
        ParseCase{"plain 文字", {"plain 文字/#808080ff/20"}},
        ParseCase{"", {}},
        ParseCase{"a<b>b</b>c", {"a/#808080ff/20", "b/#808080ff/20/b", "c/#808080ff/20"}},
        ParseCase{"<color=#ff0000>红</color>", {"红/#ff0000ff/20"}},
        ParseCase{"<color=#00ff0080>半</color>", {"半/#00ff0080/20"}},
        ParseCase{"<COLOR=#FFaa00>x</color>", {"x/#ffaa00ff/20"}},
        ParseCase{"<size=40><color=#112233>x<b>y</b></color>z</size>",
                  {"x/#112233ff/40", "y/#112233ff/40/b", "z/#808080ff/40"}},
        // Tags of different kinds may overlap; each closes its own kind.
        ParseCase{"<b>a<color=#ff0000>b</b>c</color>", {"a/#808080ff/20/b", "b/#ff0000ff/20/b", "c/#ff0000ff/20"}},
        // The same kind nests: the inner colour ends first.
        ParseCase{"<color=#ff0000>a<color=#0000ff>b</color>c</color>",
                  {"a/#ff0000ff/20", "b/#0000ffff/20", "c/#ff0000ff/20"}},
        // Empty tagged stretches leave no run, and equal neighbours merge.
        ParseCase{"x<b></b>y", {"xy/#808080ff/20"}},
        ParseCase{"<size=20>x</size>y", {"xy/#808080ff/20"}}));

// A tag with a bad value, an unknown name or no partner stays as text, and so does the closing tag
// that would have matched it. Five hex digits, a non-hex digit and size 0 all count as bad values.
// A literal "<" directly before a real tag does not hide that tag.
INSTANTIATE_TEST_SUITE_P(
    KeptLiterally, RichTextParse,
    ::testing::Values(
        ParseCase{"<color=red>x</color>", {"<color=red>x</color>/#808080ff/20"}},
        ParseCase{"<color=#12345>x</color>", {"<color=#12345>x</color>/#808080ff/20"}},
        ParseCase{"<color=#gg0000>x</color>", {"<color=#gg0000>x</color>/#808080ff/20"}},
        ParseCase{"<size=abc>x</size>", {"<size=abc>x</size>/#808080ff/20"}},
        ParseCase{"<size=0>x</size>", {"<size=0>x</size>/#808080ff/20"}},
        ParseCase{"<i>x</i>", {"<i>x</i>/#808080ff/20"}},
        ParseCase{"<b>never closed", {"<b>never closed/#808080ff/20"}},
        ParseCase{"stray</b>", {"stray</b>/#808080ff/20"}},
        ParseCase{"a < b > c", {"a < b > c/#808080ff/20"}},
        ParseCase{"1<2 and <b>bold</b>", {"1<2 and /#808080ff/20", "bold/#808080ff/20/b"}},
        ParseCase{"<<b>x</b>>", {"</#808080ff/20", "x/#808080ff/20/b", ">/#808080ff/20"}},
        // Of two opening tags and one closing tag, the inner pair is the real one.
        ParseCase{"<b>a<b>b</b>", {"<b>a/#808080ff/20", "b/#808080ff/20/b"}}));

TEST(RichText, OffKeepsEveryTagAsText) {
  TextStyle style = BaseStyle();
  style.richText = false;
  style.bold = true;
  // With parsing off there is one run, and the style's own bold still applies to it.
  const auto runs = RichText::Parse("<b>x</b><color=#ff0000>y</color>", style);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(Describe(runs[0]), "<b>x</b><color=#ff0000>y</color>/#808080ff/20/b");
}

}  // namespace

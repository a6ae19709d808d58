/*
 * Checks what a JsonIssues collector records while Json::Read fills a record from badly typed
 * text. The collector is never passed to the read: being alive in the scope is enough, and the
 * innermost live one receives the reports. Reads still succeed, so the tests look at both the
 * collected lines and the values left in the record. The last test covers Json::Excerpt, which
 * shortens text for display.
 */
#include "platform/base/JsonIssues.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Json.h"

namespace platform {
namespace {

struct Inner {
  int day = 0;
  std::string name;
  IQ_JSON_FIELDS(Inner, day, name)
};

// The defaults are not zero, so a member that kept its value can be told from one that was reset.
struct Outer {
  int count = 5;
  bool on = true;
  float rate = 1.5f;
  std::string text = "kept";
  std::vector<int> list;
  std::optional<Inner> inner;
  IQ_JSON_FIELDS(Outer, count, on, rate, text, list, inner)
};

// Joins path and message into one line per issue, in the order they were recorded.
std::vector<std::string> Lines(const JsonIssues& issues) {
  std::vector<std::string> lines;
  for (const auto& i : issues.List()) lines.push_back(i.where + ": " + i.what);
  return lines;
}

TEST(JsonIssuesTest, EveryMemberThatKeptItsValueIsNamedWithItsPathAndWhatWasFound) {
  // Every known member has a wrong type, two list items and two nested members among them. The
  // unknown member must not be reported.
  const char* text =
      R"({"count":"7","on":1,"rate":null,"text":["a"],"list":[1,"x",3.5,4],"inner":{"day":{"d":1},"name":2},)"
      R"("unknown":"ignored"})";
  Outer record;
  JsonIssues issues;
  ASSERT_TRUE(Json::Read(text, record));
  EXPECT_EQ(Lines(issues), (std::vector<std::string>{
                               R"(count: a string "7" where a whole number in range belongs)",
                               "on: 1 where true or false belongs",
                               "rate: null where a number belongs",
                               "text: a list of 1 item where a string belongs",
                               R"(list[1]: a string "x" where a whole number in range belongs)",
                               "list[2]: 3.5 where a whole number in range belongs",
                               "inner.day: an object of 1 member where a whole number in range belongs",
                               "inner.name: 2 where a string belongs",
                           }));
  // The read itself is as lenient as without a collector.
  EXPECT_EQ(record.count, 5);
  EXPECT_TRUE(record.on);
  EXPECT_EQ(record.text, "kept");
  // List items behave differently from members: an item that does not fit becomes 0 and holds its
  // place, so the 4 stays at index 3.
  EXPECT_EQ(record.list, (std::vector<int>{1, 0, 0, 4}));
}

TEST(JsonIssuesTest, ReadsWithoutACollectorReportNothingAndAnInnerOneHidesTheOuter) {
  Outer record;
  JsonIssues outer;
  {
    // While this collector lives it takes the reports; when its scope ends, the outer one receives
    // them again.
    JsonIssues inner;
    ASSERT_TRUE(Json::Read(R"({"count":"7"})", record));
    EXPECT_EQ(inner.size(), 1u);
  }
  EXPECT_TRUE(outer.empty());
  ASSERT_TRUE(Json::Read(R"({"on":"yes"})", record));
  EXPECT_EQ(outer.size(), 1u);
}

TEST(JsonIssuesTest, StringsOverTheLimitAreRefusedNotCut) {
  Outer record;
  const std::string huge(5000, 'z');
  // The limit is in bytes and applies to each string separately, so the 5000-byte text is refused
  // while the short name in the same read goes through.
  JsonIssues issues(1000);
  ASSERT_TRUE(Json::Read(R"({"text":")" + huge + R"(","inner":{"name":"short"}})", record));
  EXPECT_EQ(record.text, "kept");
  EXPECT_EQ(record.inner->name, "short");
  EXPECT_EQ(Lines(issues),
            std::vector<std::string>{"text: a string of 5000 bytes, longer than the limit of 1000; refused"});
}

TEST(JsonIssuesTest, ExcerptsAreShortEscapedAndCutOnACharacterBoundary) {
  struct Case {
    std::string text;
    size_t max;
    std::string excerpt;
  };
  // The limit counts bytes of the original text, without the quotes and escapes. Each Chinese
  // character takes 3 bytes, so a limit of 7 keeps two of them (6 bytes), then adds an ellipsis
  // and the full size of 12. Control and text-direction characters are escaped even when the text
  // is short. Literals are split after a hex escape because it would otherwise swallow following
  // characters that are hex digits, such as "31" or "e".
  const Case cases[] = {
      {"plain", 40, R"("plain")"},
      {"say \"hi\"\\", 40, R"("say \"hi\"\\")"},
      {"line\nnext\ttab\x1b[2J", 40, R"("line\nnext\ttab\u001b[2J")"},
      {"\xc2\x9b" "31m" "\xe2\x80\xae" "evil", 40, R"("\u009b31m\u202eevil")"},
      {"成语答题", 40, R"("成语答题")"},
      {"成语答题", 7, "\"成语…\" (12 bytes)"},  // 7 bytes would cut the third character
      {std::string(100, 'a'), 10, "\"aaaaaaaaaa…\" (100 bytes)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Json::Excerpt(c.text, c.max), c.excerpt) << c.text;
}

}  // namespace
}  // namespace platform

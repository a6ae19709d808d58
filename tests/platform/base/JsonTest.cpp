/*
 * Checks how Json writes and reads records declared with IQ_JSON_FIELDS, and how OrderedTable
 * keeps its rows. Writing is compared byte for byte, so field order and number format are part of
 * the contract. Reading is lenient: a member that is missing or has the wrong type keeps the value
 * it had, and only text that is not JSON or has the wrong top-level kind fails. Many tests write
 * the record back and compare text, since the records have no equality operator.
 */
#include "platform/base/Json.h"

#include <gtest/gtest.h>

#include "platform/base/Log.h"

using platform::Json;
using platform::JsonValue;
using platform::OrderedTable;

namespace {

// [SECTION] Records

struct Reward {
  int coin = 0;
  std::string tag;
  IQ_JSON_FIELDS(Reward, coin, tag)
};

struct Common {
  std::string deviceId;
  int channel = 0;
  IQ_JSON_FIELDS(Common, deviceId, channel)
};

// The gap between the values shows that enums are written as their number, not their position:
// Poetry is 2.
enum class Mode { Classic = 0, Poetry = 2 };

// Holds one member of each supported kind. The derived form of the macro names the base record,
// whose fields are written before its own.
struct Everything : Common {
  bool vip = false;
  int level = 0;
  int64_t cash = 0;
  float ratio = 0;
  double score = 0;
  std::string name;
  Mode mode = Mode::Classic;
  Reward reward;
  std::optional<Reward> bonus;
  std::unique_ptr<Reward> extra;
  std::vector<int> picks;
  std::vector<Reward> rewards;
  std::vector<std::vector<int>> grid;
  std::map<std::string, int> counts;
  std::map<int, std::string> names;
  OrderedTable<int, Reward> table;
  JsonValue props;
  IQ_JSON_FIELDS_DERIVED(Everything, Common, vip, level, cash, ratio, score, name, mode, reward, bonus,
                         extra, picks, rewards, grid, counts, names, table, props)
};

Everything MakeEverything() {
  Everything e;
  e.deviceId = "dev-1";
  e.channel = 3;
  e.vip = true;
  e.level = 12;
  // This is 2^53 + 1, which a double cannot hold; going through one would turn it into
  // 9007199254740992.
  e.cash = 9007199254740993;
  // Must be written as 0.3. Widened to a double first, it would show the extra digits of the
  // float's rounding error.
  e.ratio = 0.3f;
  e.score = -1.5;
  e.name = "成语\"1\"";
  e.mode = Mode::Poetry;
  e.reward = {5, "a"};
  e.bonus = Reward{1, ""};
  e.extra = std::make_unique<Reward>(Reward{2, "x"});
  e.picks = {1, 2};
  e.rewards = {{3, "b"}};
  e.grid = {{1}, {}, {2, 3}};
  e.counts = {{"b", 2}, {"a", 1}};
  // Added out of order on purpose: a std::map writes its keys sorted, -1 before 7, while the table
  // below keeps the order of adding, 30 before 10.
  e.names = {{7, "s"}, {-1, "m"}};
  e.table.Add(30, {30, ""});
  e.table.Add(10, {10, ""});
  e.props.Set("k", JsonValue(JsonValue::Array{true, nullptr}));
  return e;
}

// The exact text for MakeEverything, used both as the expected output and as the input of the
// round trip. A new field in Everything needs its place here, in the order of the macro's list.
const char* const kEverythingJson =
    R"({"deviceId":"dev-1","channel":3,"vip":true,"level":12,"cash":9007199254740993,"ratio":0.3,)"
    R"("score":-1.5,"name":"成语\"1\"","mode":2,"reward":{"coin":5,"tag":"a"},"bonus":{"coin":1,"tag":""},)"
    R"("extra":{"coin":2,"tag":"x"},"picks":[1,2],"rewards":[{"coin":3,"tag":"b"}],"grid":[[1],[],[2,3]],)"
    R"("counts":{"a":1,"b":2},"names":{"-1":"m","7":"s"},)"
    R"("table":{"30":{"coin":30,"tag":""},"10":{"coin":10,"tag":""}},"props":{"k":[true,null]}})";

// Declared defaults that are not zero, to tell zero values from defaults.
struct Defaults {
  int level = 7;
  bool on = true;
  float rate = 2.5f;
  std::string name = "x";
  std::vector<int> list{1, 2};
  std::optional<Reward> inner = Reward{4, "r"};
  std::map<int, int> byId{{1, 1}};
  JsonValue raw = JsonValue(1);
  IQ_JSON_FIELDS(Defaults, level, on, rate, name, list, inner, byId, raw)
};

// Its two Defaults members start out absent, one as an empty optional and one as a null pointer,
// so that writing has to make something up for them.
struct Holder {
  std::optional<Defaults> maybe;
  std::unique_ptr<Defaults> pointer;
  std::vector<Reward> none;
  std::string empty;
  IQ_JSON_FIELDS(Holder, maybe, pointer, none, empty)
};

// Contains itself through a pointer, so writing an object for each absent member would never end
// without a depth limit.
struct Node {
  int value = 0;
  std::unique_ptr<Node> next;
  IQ_JSON_FIELDS(Node, value, next)
};

// Each default except that of maybe is distinct from zero, so a kept default cannot be mistaken
// for a value that was cleared.
struct Lenient {
  int count = 5;
  int64_t big = 6;
  unsigned flags = 7;
  float rate = 1.5f;
  double score = 2.5;
  bool on = true;
  std::string name = "def";
  Mode mode = Mode::Poetry;
  std::vector<int> list{9};
  Reward reward{4, "r"};
  std::optional<Reward> maybe;
  IQ_JSON_FIELDS(Lenient, count, big, flags, rate, score, on, name, mode, list, reward, maybe)
};

struct Nested {
  std::vector<Reward> rewards;
  std::map<int, Reward> byLevel;
  std::unique_ptr<Reward> extra;
  std::vector<std::vector<std::string>> words;
  IQ_JSON_FIELDS(Nested, rewards, byLevel, extra, words)
};

// [SECTION] Writing

TEST(JsonWrite, WritesDerivedRecordWithEveryFieldTypeByteExact) {
  EXPECT_EQ(Json::Write(MakeEverything()), kEverythingJson);
}

// An absent record is written as an object of zeros, not of its declared defaults: level is 0
// rather than 7, and list is empty rather than [1,2]. The nested optional, which Defaults fills
// with {4,"r"}, is zeroed as well.
TEST(JsonWrite, WritesAbsentRecordsAsZeroValuedObjects) {
  const std::string zero =
      R"({"level":0,"on":false,"rate":0,"name":"","list":[],"inner":{"coin":0,"tag":""},"byId":{},"raw":null})";
  EXPECT_EQ(Json::Write(Holder{}), R"({"maybe":)" + zero + R"(,"pointer":)" + zero + R"(,"none":[],"empty":""})");
}

TEST(JsonWrite, StopsZeroObjectsOfASelfNestingRecord) {
  std::string json = Json::Write(Node{});
  std::string expected = R"({"value":0,"next":)";
  // The real node comes first, then eight zero objects nested in it, then null. That makes nine
  // open objects, hence the nine closing braces.
  for (int i = 0; i < 8; ++i) expected += R"({"value":0,"next":)";
  expected += "null" + std::string(9, '}');
  EXPECT_EQ(json, expected);
}

// [SECTION] Reading

TEST(JsonRead, KeepsDefaultsForMissingWrongTypedAndNullMembers) {
  struct Case {
    const char* field;
    const char* member;    // JSON text of the member's value
    const char* expected;  // JSON text of the field after reading
  };
  // Numbers count by value, not spelling: 3.0 and 1e2 fit an int, 3.5 and 4294967296 do not and
  // leave the default 5. Nothing is converted between types, so a quoted "3" or a true is refused
  // as well. A bad list item becomes 0 while a bad list leaves the old one, and an object is
  // merged into the existing record, so reward keeps its tag "r".
  const Case cases[] = {
      {"count", "3", "3"},          {"count", "3.0", "3"},       {"count", "1e2", "100"},
      {"count", "3.5", "5"},        {"count", R"("3")", "5"},    {"count", "true", "5"},
      {"count", "null", "5"},       {"count", "4294967296", "5"}, {"count", "[1]", "5"},
      {"big", "9007199254740993", "9007199254740993"},           {"big", "-2", "-2"},
      {"flags", "-1", "7"},         {"flags", "4000000000", "4000000000"},
      {"rate", "2", "2"},           {"rate", "0.1", "0.1"},      {"rate", R"("x")", "1.5"},
      {"score", "-7", "-7"},        {"score", "1e300", "1e+300"}, {"score", "{}", "2.5"},
      {"on", "false", "false"},     {"on", "0", "true"},         {"on", "null", "true"},
      {"name", R"("ok")", R"("ok")"}, {"name", "12", R"("def")"}, {"name", "null", R"("def")"},
      {"mode", "0", "0"},           {"mode", R"("Classic")", "2"},
      {"list", R"([1,"x",3])", "[1,0,3]"}, {"list", "5", "[9]"}, {"list", "null", "[9]"},
      {"list", "[]", "[]"},
      {"reward", R"({"coin":8})", R"({"coin":8,"tag":"r"})"},
      {"reward", "[]", R"({"coin":4,"tag":"r"})"},
      {"maybe", R"({"tag":"t"})", R"({"coin":0,"tag":"t"})"},
  };
  const JsonValue defaults = *Json::Parse(Json::Write(Lenient{}));
  for (const Case& c : cases) {
    // The unknown member comes first and contains a "count" of its own, which must not reach the
    // record's count.
    std::string text = platform::Cat(R"({"unknown":[{"count":1}],")", c.field, "\":", c.member, "}");
    Lenient read;
    ASSERT_TRUE(Json::Read(text, read).ok()) << text;
    JsonValue expected = defaults;
    // The expected record is the defaults with just this field replaced, so comparing whole
    // records also proves that no other field changed. Both sides pass through Json::Write, which
    // evens out spelling.
    expected.Set(c.field, *Json::Parse(c.expected));
    EXPECT_EQ(Json::Write(read), Json::Write(expected)) << text;
  }
}

// Null, a number or a missing member leaves the optional empty, but even an empty object creates
// the record.
TEST(JsonRead, LeavesAnAbsentRecordAbsentUnlessTheMemberIsAnObject) {
  for (const char* text : {R"({"maybe":null})", R"({"maybe":1})", R"({"other":{}})"}) {
    Lenient read;
    ASSERT_TRUE(Json::Read(text, read).ok());
    EXPECT_FALSE(read.maybe.has_value()) << text;
  }
  auto read = Json::Read<Lenient>(R"({"maybe":{}})");
  ASSERT_TRUE(read.ok());
  EXPECT_TRUE(read->maybe.has_value());
}

TEST(JsonRead, ReadsNestedRecordsVectorsAndIntKeyMaps) {
  platform::Log::Capture capture;
  auto read = Json::Read<Nested>(R"({
    "rewards": [{"coin": 1, "tag": "a"}, 7, {"tag": "c"}],
    "byLevel": {"3": {"coin": 30}, "-1": {"coin": -10}, "two": {"coin": 2}, "4": "bad"},
    "extra": {"coin": 9},
    "words": [["一", "二"], [], "x"]
  })");
  ASSERT_TRUE(read.ok()) << read.error();
  // The stray 7 becomes a zero Reward in its place, so later items keep their index.
  EXPECT_EQ(Json::Write(read->rewards), R"([{"coin":1,"tag":"a"},{"coin":0,"tag":""},{"coin":0,"tag":"c"}])");
  // A key that is not an integer drops its entry, while a bad value under a good key keeps the key
  // with a zero record, as with 4.
  EXPECT_EQ(Json::Write(read->byLevel), R"({"-1":{"coin":-10,"tag":""},"3":{"coin":30,"tag":""},"4":{"coin":0,"tag":""}})");
  ASSERT_NE(read->extra, nullptr);
  EXPECT_EQ(read->extra->coin, 9);
  EXPECT_EQ(Json::Write(read->words), R"([["一","二"],[],[]])");
  // Only the dropped key is logged as an error; the wrongly typed values above are not.
  EXPECT_EQ(capture.Count(platform::LogLevel::Error), 1u);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "\"two\""));
}

TEST(JsonRead, RoundTripsEveryFieldType) {
  auto read = Json::Read<Everything>(kEverythingJson);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(Json::Write(*read), kEverythingJson);
  // Exact equality: the shortest text for a float must read back as the very same float.
  EXPECT_EQ(read->ratio, 0.3f);
  EXPECT_EQ(read->props["k"].At(0).AsBool(), true);
}

TEST(JsonRead, RejectsTextThatIsNotJsonOrOfTheWrongKind) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "not valid JSON"},
      {R"({"count":1)", "not valid JSON"},
      {"{'count':1}", "not valid JSON"},
      {"[1,2]", "wrong kind"},
      {"null", "wrong kind"},
  };
  for (const Case& c : cases) {
    Lenient out;
    // A marker that is not the default, to show that a failed read leaves the record untouched.
    out.count = 42;
    platform::Result<void> r = Json::Read(c.text, out);
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
    EXPECT_EQ(out.count, 42);
    // The form that returns a new record must fail on the same text.
    EXPECT_FALSE(Json::Read<Lenient>(c.text).ok());
  }
}

// Reading merges into what is there, inside an optional too: the new coin replaces 1 while the tag
// stays "keep". A caller that wants a clean record has to pass a fresh one.
TEST(JsonRead, ReadsIntoExistingValuesWithoutResettingThem) {
  Lenient out;
  out.count = 42;
  out.maybe = Reward{1, "keep"};
  ASSERT_TRUE(Json::Read(R"({"maybe":{"coin":2}})", out).ok());
  EXPECT_EQ(out.count, 42);
  EXPECT_EQ(out.maybe->coin, 2);
  EXPECT_EQ(out.maybe->tag, "keep");
}

// [SECTION] Ordered tables

TEST(JsonTable, KeepsTextOrderAndSkipsNonIntegerKeys) {
  platform::Log::Capture capture;
  auto table = Json::Read<OrderedTable<int, Reward>>(
      R"({"30":{"coin":3},"10":{"coin":1},"x1":{"coin":9},"20":{"coin":2},"10":{"coin":99},"":{}})");
  ASSERT_TRUE(table.ok()) << table.error();
  // The order is that of the text, not of the numbers. The key x1 is skipped because it is not an
  // integer, and the second 10 because the key is already taken; both are logged as errors.
  EXPECT_EQ(table->Keys(), (std::vector<int>{30, 10, 20}));
  std::vector<int> coins;
  for (const Reward& row : *table) coins.push_back(row.coin);
  EXPECT_EQ(coins, (std::vector<int>{3, 1, 2}));
  ASSERT_NE(table->Find(10), nullptr);
  EXPECT_EQ(table->Find(10)->coin, 1);  // the first row of a repeated key wins
  // Looking up an unknown key gives null, so callers must check before using the row.
  EXPECT_EQ(table->Find(9), nullptr);
  EXPECT_EQ(table->size(), 3u);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "\"x1\""));
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "\"10\""));
  EXPECT_EQ(capture.Count(platform::LogLevel::Error), 3u);
}

TEST(JsonTable, ReadsStringKeysAndWritesBackInTextOrder) {
  // "b" stands before "a", so a table that sorted its keys would not write the same text back.
  const char* text = R"({"b":{"coin":2,"tag":""},"a":{"coin":1,"tag":""}})";
  auto table = Json::Read<OrderedTable<std::string, Reward>>(text);
  ASSERT_TRUE(table.ok());
  ASSERT_NE(table->Find("a"), nullptr);
  EXPECT_EQ(table->Find("a")->coin, 1);
  EXPECT_EQ(Json::Write(*table), text);
}

}  // namespace

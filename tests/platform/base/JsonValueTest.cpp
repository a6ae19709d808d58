/*
 * Checks JSON values through a full round: text is parsed, read with typed accessors, built up by
 * hand and written back. Reads that miss give a null value or the caller's fallback, so lookups
 * can be chained without checks in between. Set and Append on a value of the wrong kind return
 * false and log an error instead.
 */
#include "platform/base/JsonValue.h"

#include <gtest/gtest.h>

#include "platform/base/Json.h"
#include "platform/base/Log.h"

using platform::Json;
using platform::JsonType;
using platform::JsonValue;

namespace {

JsonValue ParseOrDie(std::string_view text) {
  auto r = Json::Parse(text);
  // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
  // function that returns one. A failed parse is recorded and the test goes on with a default
  // value.
  EXPECT_TRUE(r.ok()) << r.error();
  return r.ok() ? *r : JsonValue();
}

TEST(JsonValue, ParsesEveryKindAndKeepsMemberOrder) {
  JsonValue v = ParseOrDie(R"({ "z": null, "b": true, "i": -7, "d": 2.5, "s": "成", "a": [1, "x"], "o": {"k": 1} })");
  ASSERT_TRUE(v.IsObject());
  std::vector<std::string> keys;
  for (const auto& m : v.Members()) keys.push_back(m.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"z", "b", "i", "d", "s", "a", "o"}));
  EXPECT_EQ(v["z"].Type(), JsonType::Null);
  EXPECT_TRUE(v["b"].AsBool());
  EXPECT_EQ(v["i"].AsInt(), -7);
  EXPECT_EQ(v["d"].AsDouble(), 2.5);
  EXPECT_EQ(v["s"].AsString(), "成");
  EXPECT_EQ(v["a"].Size(), 2u);
  EXPECT_EQ(v["a"].At(1).AsString(), "x");
  EXPECT_EQ(v["o"]["k"].AsInt(), 1);
}

TEST(JsonValue, AccessorsFallBackOnMissingOrMistypedValues) {
  JsonValue v = ParseOrDie(R"({"s":"text","d":2.5,"n":3.0,"big":9999999999,"arr":[1]})");
  EXPECT_TRUE(v.Get("missing").IsNull());
  EXPECT_TRUE(v["s"]["deeper"].IsNull());
  EXPECT_TRUE(v["arr"].At(5).IsNull());
  EXPECT_EQ(v["s"].AsInt(-1), -1);
  EXPECT_EQ(v["d"].AsInt(-1), -1);  // not integral
  EXPECT_EQ(v["n"].AsInt(-1), 3);   // integral double
  // 9999999999 is above the largest 32-bit int, 2147483647, so AsInt gives the fallback where
  // AsInt64 still reads it.
  EXPECT_EQ(v["big"].AsInt(-1), -1);
  EXPECT_EQ(v["big"].AsInt64(-1), 9999999999);
  EXPECT_EQ(v["d"].AsString("none"), "none");
  EXPECT_FALSE(v["s"].AsBool(false));
  EXPECT_EQ(v["s"].Size(), 0u);
  EXPECT_TRUE(v["arr"].Members().empty());
  EXPECT_FALSE(v.Contains("missing"));
  EXPECT_TRUE(v.Contains("arr"));
}

TEST(JsonValue, BuildsAndWritesCompactText) {
  JsonValue v;
  // The first Set turns a default value into an object.
  EXPECT_TRUE(v.Set("name", "btn"));
  EXPECT_TRUE(v.Set("size", JsonValue::MakeArray()));
  // Find reaches the array stored inside v, so both appends show up in the text written below.
  v.Find("size")->Append(1.5);
  v.Find("size")->Append(2);
  EXPECT_TRUE(v.Set("name", "ok"));  // replaces in place, keeps the position
  EXPECT_TRUE(v.Set("on", false));
  EXPECT_EQ(Json::Write(v), R"({"name":"ok","size":[1.5,2],"on":false})");
  EXPECT_EQ(ParseOrDie(Json::Write(v)), v);

  platform::Log::Capture capture;
  JsonValue number(3);
  EXPECT_FALSE(number.Set("k", 1));
  EXPECT_FALSE(number.Append(1));
  EXPECT_EQ(capture.Count(platform::LogLevel::Error), 2u);
}

TEST(JsonValue, RewritesParsedTextCompactly) {
  EXPECT_EQ(Json::Write(ParseOrDie(" { \"b\" : [ true , null, 1.0, -0.5e1, \"a\\u0041\" ], \"a\" : { } } ")),
            R"({"b":[true,null,1,-5,"aA"],"a":{}})");
}

TEST(JsonValue, ParseReportsWhatIsWrong) {
  auto r = Json::Parse(R"({"a":1)");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("not valid JSON"), std::string::npos) << r.error();
  // A message longer than its prefix shows that the parser's own reason follows it.
  EXPECT_GT(r.error().size(), std::string("not valid JSON: ").size());
  EXPECT_FALSE(Json::Parse("").ok());
}

}  // namespace

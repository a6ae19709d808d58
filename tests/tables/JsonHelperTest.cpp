/*
 * Pins down how JsonHelper turns records into JSON text and back, and how it pulls one member out
 * of an object as text. Each test builds its own input, and a log capture opened before the calls
 * collects what they report. Unusable text yields a default or empty result plus an error line,
 * while an absent member yields an empty string silently.
 */
#include "tables/JsonHelper.h"

#include <gtest/gtest.h>

namespace {

struct Net_RequesetCommon {
  std::string deviceId;
  int channel = 0;
  IQ_JSON_FIELDS(Net_RequesetCommon, deviceId, channel)
};

struct Net_Rq_Level : Net_RequesetCommon {
  int level = 0;
  std::vector<int> picks;
  // Base fields are written before the record's own, so deviceId and channel precede level and
  // picks in the expected text.
  IQ_JSON_FIELDS_DERIVED(Net_Rq_Level, Net_RequesetCommon, level, picks)
};

TEST(JsonHelper, RoundTripsARecord) {
  Net_Rq_Level rq;
  rq.deviceId = "d";
  rq.channel = 2;
  rq.level = 5;
  rq.picks = {1, 0};
  const std::string json = JsonHelper::ToJson(rq);
  EXPECT_EQ(json, R"({"deviceId":"d","channel":2,"level":5,"picks":[1,0]})");
  Net_Rq_Level back = JsonHelper::FromJson<Net_Rq_Level>(json);
  EXPECT_EQ(JsonHelper::ToJson(back), json);
}

TEST(JsonHelper, FromJsonGivesADefaultAndLogsOnBadText) {
  for (const char* text : {"", "{\"level\":", "[1]"}) {
    platform::Log::Capture capture;
    Net_Rq_Level rq = JsonHelper::FromJson<Net_Rq_Level>(text);
    EXPECT_EQ(rq.level, 0);
    // Stops the test here on an empty capture, since the next checks index the first line.
    ASSERT_EQ(capture.Lines().size(), 1u) << text;
    EXPECT_EQ(capture.Lines()[0].level, platform::LogLevel::Error);
    EXPECT_EQ(capture.Lines()[0].text.rfind("~~~", 0), 0u) << capture.Lines()[0].text;
    EXPECT_TRUE(capture.Contains("Net_Rq_Level"));
  }
}

TEST(JsonHelper, GetJsonValueGivesMemberText) {
  const std::string json =
      R"({"s":"a \"q\" 成","n":-3,"d":0.5,"b":false,"o":{ "k" : [1, {"x": null}] },"a":[ ],"z":null})";
  struct Case {
    const char* key;
    const char* value;
  };
  // Strings come back unquoted and unescaped, while objects and lists are rewritten without
  // spaces. Null and missing both give "", and so does "k", because it exists only inside "o" and
  // nested members are not searched.
  const Case cases[] = {
      {"s", "a \"q\" 成"}, {"n", "-3"}, {"d", "0.5"}, {"b", "false"},
      {"o", R"({"k":[1,{"x":null}]})"}, {"a", "[]"}, {"z", ""}, {"missing", ""}, {"k", ""},
  };
  platform::Log::Capture capture;
  for (const Case& c : cases) EXPECT_EQ(JsonHelper::GetJsonValue(json, c.key), c.value) << c.key;
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(JsonHelper, GetJsonValueLogsWhenTextIsNotAnObject) {
  for (const char* text : {"[1,2]", "\"s\"", "{broken"}) {
    platform::Log::Capture capture;
    EXPECT_EQ(JsonHelper::GetJsonValue(text, "s"), "") << text;
    ASSERT_EQ(capture.Count(platform::LogLevel::Error), 1u) << text;
    EXPECT_EQ(capture.Lines()[0].text.rfind("~~~", 0), 0u);
  }
}

}  // namespace

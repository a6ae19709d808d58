/*
 * Pins the exact text written for strings, numbers and nested containers. The table tests go
 * through Json::Write, and the last test drives JsonWriter call by call, with a Key before each
 * member's value and an End for each Begin. Numbers that JSON cannot express, NaN and the
 * infinities, are written as 0.
 */
#include "platform/base/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/base/Json.h"

using platform::Json;

namespace {

TEST(JsonWriter, EscapesOnlyWhatJsonRequires) {
  struct Case {
    std::string text;
    std::string json;
  };
  const Case cases[] = {
      {"", R"("")"},
      {"plain", R"("plain")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"back\\slash", R"("back\\slash")"},
      {"a/b", R"("a/b")"},
      {"line\nbreak\ttab\r", R"("line\u000abreak\u0009tab\u000d")"},
      {std::string("nul\0x", 5), R"("nul\u0000x")"},
      {"\x1f\x7f", "\"\\u001f\x7f\""},
      {"成语 ✓", R"("成语 ✓")"},
  };
  for (const Case& c : cases) EXPECT_EQ(Json::Write(c.text), c.json) << c.json;
}

TEST(JsonWriter, WritesDoublesInShortestRoundTripForm) {
  struct Case {
    double value;
    const char* json;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {0.0, "0"},          {3.0, "3"},        {-42.0, "-42"},
      {1.5, "1.5"},        {0.1, "0.1"},      {-0.25, "-0.25"},
      {1e21, "1e+21"},     {1e-7, "1e-07"},   {123456789012.0, "123456789012"},
      {0.1 + 0.2, "0.30000000000000004"},     {std::nan(""), "0"},
      {inf, "0"},          {-inf, "0"},       {-0.0, "0"},  // "-0" would read back as an integer
  };
  for (const Case& c : cases) EXPECT_EQ(Json::Write(c.value), c.json) << c.json;
}

TEST(JsonWriter, WritesFloatsWithFloatPrecision) {
  struct Case {
    float value;
    const char* json;
  };
  // 0.3f shows the difference from the double path: widened to double it would be written as
  // 0.30000001192092896.
  const Case cases[] = {
      {0.0f, "0"},        {3.0f, "3"},  {0.3f, "0.3"},
      {1.1f, "1.1"},      {-2.5f, "-2.5"}, {16777216.0f, "16777216"},
      {std::numeric_limits<float>::quiet_NaN(), "0"},
      {std::numeric_limits<float>::infinity(), "0"}, {-0.0f, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Json::Write(c.value), c.json) << c.json;
}

TEST(JsonWriter, PlacesCommasBetweenValuesAndMembers) {
  platform::JsonWriter w;
  w.BeginArray();
  w.Int(-1);
  w.BeginObject();
  w.Key("k\"");
  w.BeginArray();
  w.EndArray();
  w.Key("n");
  w.Null();
  w.EndObject();
  // The largest 64-bit unsigned value, which neither a signed integer nor a double holds exactly.
  w.Uint(18446744073709551615u);
  w.EndArray();
  EXPECT_EQ(w.View(), R"([-1,{"k\"":[],"n":null},18446744073709551615])");
}

}  // namespace

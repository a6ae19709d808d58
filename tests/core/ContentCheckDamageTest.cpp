// `--check-assets` over damaged copies of the shipped tables: every table's bad rows are named by
// file, row and member, every build profile's answer table is read, and no bad value reaches the
// output as more than a short escaped excerpt.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ContentCheck.h"
#include "core/CoreFixture.h"
#include "platform/AssetLoader.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "support/ScratchDir.h"
#include "tables/TableReader.h"

namespace {

using platform::JsonValue;

class ContentCheckDamageTest : public coretest::CoreFixture {
protected:
  // A copy of the shipped assets whose Json/ folder the test may damage; the rest is linked but
  // for the question media, whose decoding would only slow these checks down.
  void SetUp() override {
    CoreFixture::SetUp();
    for (const auto& e : std::filesystem::directory_iterator(IQ_ASSETS_DIR)) {
      const auto to = std::filesystem::path(dir.Path()) / e.path().filename();
      if (e.path().filename() == "media") continue;
      if (e.path().filename() == "Json")
        std::filesystem::copy(e.path(), to, std::filesystem::copy_options::recursive);
      else
        std::filesystem::create_symlink(e.path(), to);
    }
    platform::AssetLoader::SetRoot(dir.Path());
  }
  void TearDown() override {
    platform::AssetLoader::ResetForTests();
    CoreFixture::TearDown();
  }
  std::string TableFile(const std::string& name) const { return dir.File("Json/" + name + ".json"); }
  JsonValue ReadTable(const std::string& name) const {
    auto parsed = platform::Json::Parse(ScratchDir::Read(TableFile(name)));
    EXPECT_TRUE(parsed) << name;
    return parsed ? *parsed : JsonValue();
  }
  void WriteTable(const std::string& name, const JsonValue& table) const {
    ScratchDir::Write(TableFile(name), platform::Json::Write(table));
  }
  ContentCheck::Report Run() {
    platform::Log::Capture quiet;
    return ContentCheck::Run();
  }
  static bool Has(const ContentCheck::Report& r, const std::string& part) {
    for (const auto& line : r.broken)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  static std::string All(const ContentCheck::Report& r) {
    std::string all;
    for (const auto& line : r.broken) all += line + "\n";
    return all;
  }

  ScratchDir dir;
};

// A value of another kind than `v`.
JsonValue OtherKind(const JsonValue& v) {
  if (v.IsString()) return JsonValue(5);
  if (v.IsArray()) return JsonValue("x");
  return JsonValue("7");
}

TEST_F(ContentCheckDamageTest, EveryTablesWrongTypesAndMissingIdsAreNamedByFileRowAndMember) {
  struct Damage {
    std::string table, row, member;
  };
  std::vector<Damage> typed, unnamed;
  for (const auto& e : std::filesystem::directory_iterator(dir.File("Json"))) {
    const std::string name = e.path().stem();
    JsonValue table = ReadTable(name);
    ASSERT_FALSE(table.Members().empty()) << name;
    JsonValue::Object rows = table.Members();
    // The first row: its second member gets a value of another kind.
    JsonValue& first = rows.front().value;
    ASSERT_GE(first.Members().size(), 2u) << name;
    const std::string member = first.Members()[1].key;
    first.Set(member, OtherKind(first.Members()[1].value));
    typed.push_back({name, rows.front().key, member});
    // The last row loses its ID.
    JsonValue::Object withoutId;
    for (const auto& m : rows.back().value.Members())
      if (m.key != "ID") withoutId.push_back(m);
    rows.back().value = JsonValue(std::move(withoutId));
    unnamed.push_back({name, rows.back().key, "ID"});
    WriteTable(name, JsonValue(std::move(rows)));
  }
  ASSERT_GE(typed.size(), 19u);
  ContentCheck::Report r = Run();
  EXPECT_FALSE(r.ok());
  for (const Damage& d : typed)
    EXPECT_TRUE(Has(r, "Json/" + d.table + ": row " + d.row + ", member " + d.member + ": "))
        << d.table << " " << d.member << "\n" << All(r);
  for (const Damage& d : unnamed)
    EXPECT_TRUE(Has(r, "Json/" + d.table + ": row " + d.row + ", member ID: missing")) << d.table << "\n" << All(r);
}

TEST_F(ContentCheckDamageTest, EveryProfilesAnswerTableIsReadAndOneThatDoesNotParseIsBroken) {
  struct Case {
    const char* damage;
    std::string text;
    const char* error;
  };
  const std::string shipped = ScratchDir::Read(TableFile("TableAnswerInfo_Faldine"));
  const Case cases[] = {
      {"truncated", shipped.substr(0, shipped.size() / 2), "not valid JSON"},
      {"a top-level list", "[" + shipped + "]", "a table is one JSON object of rows, not a list of 1 item"},
      {"deeply nested", std::string(5000, '[') + std::string(5000, ']'), "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    // Faldine is not the profile of the shipped build: it is checked all the same.
    ScratchDir::Write(TableFile("TableAnswerInfo_Faldine"), c.text);
    ContentCheck::Report r = Run();
    EXPECT_TRUE(Has(r, "Json/TableAnswerInfo_Faldine: the answer table does not parse: " + std::string(c.error)))
        << All(r);
  }
  // Its rows go through the question checks of their own.
  ScratchDir::Write(TableFile("TableAnswerInfo_Faldine"),
                    R"({"1":{"ID":1,"Type":3,"TitleText":"999-1","Select1":"a","Select2":"b","CorrectAnswer":[1]}})");
  ContentCheck::Report r = Run();
  EXPECT_TRUE(Has(r, R"(Json/TableAnswerInfo_Faldine[1]: poem line "999-1" names no poem row)")) << All(r);
  // And its rows through the row checks: a profile that is not the build's own is read all the same.
  ScratchDir::Write(TableFile("TableAnswerInfo_Faldine"), R"({"1":{"Type":3,"TitleText":"1-4","Select1":7}})");
  r = Run();
  EXPECT_TRUE(Has(r, "Json/TableAnswerInfo_Faldine: row 1, member ID: missing")) << All(r);
  EXPECT_TRUE(Has(r, "Json/TableAnswerInfo_Faldine: row 1, member Select1: 7 where a string belongs")) << All(r);
}

TEST_F(ContentCheckDamageTest, AHugeOrHostileValueIsRefusedAndShownOnlyAsAShortEscapedExcerpt) {
  JsonValue table = ReadTable("TableAnswerInfo");
  JsonValue::Object rows = table.Members();
  ASSERT_EQ(rows[1].value["Type"].AsInt(), 1);  // an idiom question: the check names its TitleText
  rows[0].value.Set("TitleText", std::string(8 << 20, 'x'));
  rows[1].value.Set("TitleText", "\x1b[2J\x1b]0;owned\x07" + std::string(3000, 'y'));
  WriteTable("TableAnswerInfo", JsonValue(std::move(rows)));
  ContentCheck::Report r = Run();
  EXPECT_TRUE(Has(r, "member TitleText: a string of 8388608 bytes, longer than the limit of 4096; refused")) << All(r);
  EXPECT_TRUE(Has(r, R"(idiom row "\u001b[2J\u001b]0;owned\u0007yyy)")) << All(r);
  size_t bytes = 0;
  for (const auto& line : r.broken) {
    EXPECT_LE(line.size(), 500u);
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
    bytes += line.size();
  }
  EXPECT_LT(bytes, 20000u);  // the value alone was 8 MB
}

}  // namespace

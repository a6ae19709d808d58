/*
 * Checks the loading of key and value lists from JSON into the one map that ConfigManagerByJson
 * shares. Constructing a manager with a path is the load itself, and the result is read through
 * the static AppSetting, so the newest construction decides what every reader sees. A text that
 * cannot be used throws BuildError with the path, logs the detail and leaves the map empty.
 */
#include "config/ConfigManagerByJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/BuildError.h"
#include "platform/AssetLoader.h"
#include "platform/base/Log.h"
#include "support/ScratchDir.h"

using platform::AssetLoader;
using platform::Log;
using platform::LogLevel;
using SUIFW::ConfigManagerByJson;

namespace configtest {
namespace {

class ConfigManagerByJsonTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(_dir.File("SUIFW/Json"));
    AssetLoader::SetRoot(_dir.Path());
  }
  void TearDown() override {
    AssetLoader::ResetForTests();
    // The map is static and outlives the test; loading an empty path leaves an empty one for the
    // next.
    ConfigManagerByJson empty("");
  }
  // Writes the text asset "SUIFW/Json/<name>".
  void Write(const std::string& name, const std::string& text) {
    ScratchDir::Write(_dir.File("SUIFW/Json/" + name + ".json"), text);
    // Drops the loader's copy, so the next load reads the new text.
    AssetLoader::Unload("SUIFW/Json/" + name);
  }
  // Returns the message of the BuildError that loading must throw. A load that succeeds is a
  // failure and gives an empty string; other exceptions pass through.
  static std::string LoadError(const std::string& path) {
    try {
      ConfigManagerByJson config(path);
    } catch (const BuildError& e) {
      return e.what();
    }
    ADD_FAILURE() << path << " loaded";
    return {};
  }

  ScratchDir _dir;
};

TEST_F(ConfigManagerByJsonTest, EntriesLoadInListOrderAndEachLoadReplacesTheLast) {
  // Sorted keys would begin with Empty, so the order checked below can only be that of the list.
  // Unknown members such as Extra and Version are ignored, and an entry without Value gets an
  // empty string.
  Write("Forms", R"({"ConfigInfo":[{"Key":"Main","Value":"SUIFW/Prefab/Main"},
                                   {"Key":"GetReward","Value":"SUIFW/Prefab/GetReward","Extra":1},
                                   {"Key":"Empty"}], "Version": 2})");
  Write("Other", R"({"ConfigInfo":[{"Key":"Fail","Value":"SUIFW/Prefab/Fail"}]})");
  ConfigManagerByJson forms("SUIFW/Json/Forms");
  const auto& settings = ConfigManagerByJson::AppSetting();
  EXPECT_EQ(settings.Keys(), (std::vector<std::string>{"Main", "GetReward", "Empty"}));
  ASSERT_NE(settings.Find("GetReward"), nullptr);
  EXPECT_EQ(*settings.Find("GetReward"), "SUIFW/Prefab/GetReward");
  EXPECT_EQ(*settings.Find("Empty"), "");

  ConfigManagerByJson other("SUIFW/Json/Other");
  // The map is fetched again after each load rather than read through `settings`, since a load
  // starts a new one.
  EXPECT_EQ(ConfigManagerByJson::AppSetting().Keys(), (std::vector<std::string>{"Fail"}));
  ConfigManagerByJson none("");
  EXPECT_TRUE(ConfigManagerByJson::AppSetting().empty()) << "an empty path still starts a new map";
}

TEST_F(ConfigManagerByJsonTest, ABadConfigurationStopsBootNamingItsPath) {
  struct Case {
    const char* text;  // null: no asset at all
    const char* detail;
  };
  // An empty detail asks only for some error line, so the parser's own wording is not pinned down.
  const Case cases[] = {
      {"{\"ConfigInfo\": [", ""},
      {"[1, 2]", ""},
      {R"({"ConfigInfo":[{"Key":"Main","Value":"a"},{"Key":"Main","Value":"b"}]})", "key 'Main' is given twice"},
      {nullptr, "missing"},
  };
  for (const Case& c : cases) {
    // The last case has to delete the file that the case before it wrote.
    if (c.text) Write("Bad", c.text);
    else std::filesystem::remove(_dir.File("SUIFW/Json/Bad.json")), AssetLoader::Unload("SUIFW/Json/Bad");
    Log::Capture capture;
    EXPECT_EQ(LoadError("SUIFW/Json/Bad"),
              "ConfigManagerByJson/InitAndAnalysisJson()/Json Analysis Exception ! Parameter jsonPath=SUIFW/Json/Bad")
        << (c.text ? c.text : "missing");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.detail)) << (c.text ? c.text : "missing");
    // In the duplicate case a valid first entry comes before the fault, and it must not be kept
    // either.
    EXPECT_TRUE(ConfigManagerByJson::AppSetting().empty()) << "nothing of a broken text is kept";
  }
}

// Parse reports failure through its result instead of throwing. An object without ConfigInfo is
// valid and empty, but a text whose top level is a string is an error.
TEST_F(ConfigManagerByJsonTest, ParseAcceptsAnObjectWithoutEntries) {
  auto parsed = ConfigManagerByJson::Parse(R"({"Other": true})");
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_TRUE(parsed->empty());
  EXPECT_FALSE(ConfigManagerByJson::Parse("\"text\""));
}

}  // namespace
}  // namespace configtest

/*
 * Covers the start-up configuration: AppSetting and AppData, which Init fills from JSON assets,
 * and DDebug, which obeys the log switch. Each test writes its asset into a scratch directory,
 * calls Init and reads the static fields. A missing settings asset leaves defaults and logs an
 * error, whereas a broken one, or a missing or broken AppData asset, throws BuildError. Because
 * the fields are static, TearDown has to put them back for the next test.
 */
#include "config/AppSetting.h"

#include <gtest/gtest.h>

#include <string>

#include "config/AppData.h"
#include "config/BuildError.h"
#include "config/DDebug.h"
#include "platform/AssetLoader.h"
#include "platform/base/Log.h"
#include "platform/base/PrefsStore.h"
#include "save/GL_PlayerPrefs.h"
#include "support/ScratchDir.h"

using platform::Log;
using platform::LogLevel;

namespace {

// Every field set away from its default, `_abTest` in upper case.
constexpr const char* kFullSettings = R"({
  "_appLoadMode": 1, "_serverType": 2, "_isCloseGuide": true, "_isLog": false, "_isTestHost": true,
  "_enterType": 2, "_abTest": "B", "_isSkipAD": true, "_buildApp": 3, "_check": true,
  "_skipWeChatLogin": true, "_buildTime": 1717171717.5, "_buildHour": 13, "_isOpenSessId": true,
  "_UrlMode": 0
})";

class AppSettingTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Both the stored preferences and the assets live in the test's own directory, so Init sees
    // nothing but what the test wrote.
    platform::PrefsStore::SetDefaultPath(_dir.File("prefs.sqlite3"));
    platform::AssetLoader::SetRoot(_dir.Path());
  }
  void TearDown() override {
    AppSetting::ResetToDefaults();
    AppSetting::isLog = false;
    // The loader and the store are reset while the directory still exists, as _dir is destroyed
    // after TearDown.
    platform::AssetLoader::ResetForTests();
    platform::PrefsStore::ResetDefault();
  }
  void WriteAsset(const char* file, const std::string& text) {
    ScratchDir::Write(_dir.File(file), text);
    // Tests write the same file several times; without clearing the cache a later Init could get
    // the earlier text.
    platform::AssetLoader::ClearCache();
  }

  ScratchDir _dir;
};

// Enums are plain numbers in the asset: _serverType 2 is read as Local and _UrlMode 0 as
// Cooperation. Renumbering the enumerators would change what existing assets mean.
TEST_F(AppSettingTest, InitCopiesEveryFieldAndLowersTheAbGroup) {
  WriteAsset("AppSettingConfig.json", kFullSettings);
  AppSetting::Init();
  EXPECT_EQ(AppSetting::LoadMode, EAppResourceLoadMode::AssetBundle);
  EXPECT_EQ(AppSetting::ServerType, EServerType::Local);
  EXPECT_TRUE(AppSetting::IsCloseGuide);
  EXPECT_FALSE(AppSetting::IsLog());
  EXPECT_TRUE(AppSetting::IsTestHost);
  EXPECT_EQ(AppSetting::EnterType, EGameEnterType::OfficialVersion);
  EXPECT_EQ(AppSetting::AbTest, "b");
  EXPECT_TRUE(AppSetting::IsSkipAD);
  EXPECT_EQ(AppSetting::BuildApp, EBuildApp::Faldine);
  EXPECT_TRUE(AppSetting::Check);
  EXPECT_TRUE(AppSetting::IsSikpWechatLogin);
  // The half second survives only in a double. Floats of this size lie 128 apart.
  EXPECT_DOUBLE_EQ(AppSetting::BuildTime, 1717171717.5);
  EXPECT_EQ(AppSetting::BuildHour, 13);
  EXPECT_TRUE(AppSetting::IsOpenSessId);
  EXPECT_EQ(AppSetting::UrlMode(), UrlMode::Cooperation);
}

TEST_F(AppSettingTest, LogSwitchIsTheAssetsOrElseTheStoredLogToolSwitch) {
  struct Case {
    bool assetLog;
    int stored;  // -1: nothing stored
    bool expected;
  };
  // A true in the asset wins even over a stored 0. With false in the asset the stored value
  // decides, and it counts as on just when it is 1: a stored 2 still gives false.
  const Case cases[] = {
      {false, -1, false}, {false, 0, false}, {false, 1, true}, {false, 2, false}, {true, -1, true}, {true, 0, true},
  };
  for (const Case& c : cases) {
    // Without this the case after the stored 2 would not start from an empty store, as its -1
    // demands.
    platform::PrefsStore::Default().DeleteAll();
    if (c.stored >= 0) GL_PlayerPrefs::SetInt(EPrefsKey::IsOpenLogToTool, c.stored);
    // The group is given in each text because Init rejects an asset without _abTest.
    const std::string text = std::string(R"({"_abTest":"a","_isLog":)") + (c.assetLog ? "true" : "false") + "}";
    WriteAsset("AppSettingConfig.json", text);
    AppSetting::Init();
    EXPECT_EQ(AppSetting::IsLog(), c.expected) << c.assetLog << " " << c.stored;
  }
}

TEST_F(AppSettingTest, MissingAssetLeavesTheDefaultsAndSaysSo) {
  // The full asset is loaded first, so a field that the second Init failed to reset would still
  // show its non-default value.
  WriteAsset("AppSettingConfig.json", kFullSettings);
  AppSetting::Init();
  std::filesystem::remove(_dir.File("AppSettingConfig.json"));
  // Deleting the file is not enough, since the loader may still hold the text it read before.
  platform::AssetLoader::ClearCache();
  GL_PlayerPrefs::SetBool(EPrefsKey::IsFCM, true);

  Log::Capture capture;
  AppSetting::Init();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "AppSettingConfig"));
  EXPECT_EQ(AppSetting::LoadMode, EAppResourceLoadMode::Resource);
  EXPECT_EQ(AppSetting::ServerType, EServerType::Noraml);
  EXPECT_FALSE(AppSetting::IsCloseGuide);
  EXPECT_FALSE(AppSetting::IsTestHost);
  EXPECT_EQ(AppSetting::EnterType, EGameEnterType::WaitServer);
  EXPECT_FALSE(AppSetting::IsSkipAD);
  EXPECT_EQ(AppSetting::BuildApp, EBuildApp::Pelvane);
  EXPECT_FALSE(AppSetting::Check);
  EXPECT_FALSE(AppSetting::IsSikpWechatLogin);
  EXPECT_EQ(AppSetting::AbTest, "a");
  EXPECT_EQ(AppSetting::BuildHour, 0);
  EXPECT_EQ(AppSetting::BuildTime, 0);
  EXPECT_FALSE(AppSetting::IsOpenSessId);
  EXPECT_EQ(AppSetting::UrlMode(), UrlMode::SelfSupport);
  // Without the asset the stored log-tool switch still decides (IsFCM shares its entry).
  EXPECT_TRUE(AppSetting::IsLog());
}

TEST_F(AppSettingTest, BrokenAssetIsABuildError) {
  // Four ways to be broken: text cut off, an array in place of an object, no _abTest, and an
  // _abTest that is null.
  const char* texts[] = {"{\"_abTest\":", "[1]", R"({"_isLog":true})", R"({"_abTest":null})"};
  for (const char* text : texts) {
    WriteAsset("AppSettingConfig.json", text);
    Log::Capture capture;
    try {
      AppSetting::Init();
      // Reached when Init did not throw. The failure does not stop the loop, so the other texts
      // are still tried.
      ADD_FAILURE() << "no build error for " << text;
    } catch (const BuildError& e) {
      EXPECT_NE(std::string(e.what()).find("AppSettingConfig"), std::string::npos) << e.what();
    }
  }
}

TEST_F(AppSettingTest, AppDataTakesTheDocumentPathsAndItsDefaults) {
  // The two agreement paths are left out of the asset and must come back as the defaults, while
  // the two given paths are taken over.
  WriteAsset("AppDataConfig.json", R"({"noticeAssetPath":"Docs/Notice","withdrawRuleAssetPath":"Docs/Rule"})");
  AppData::Init();
  EXPECT_EQ(AppData::NoticeAssetPath, "Docs/Notice");
  EXPECT_EQ(AppData::UserAgreement, "Idiom/UserAgreement");
  EXPECT_EQ(AppData::PrivacyAgreement, "Idiom/PrivacyAgreement");
  EXPECT_EQ(AppData::WithdrawRule, "Docs/Rule");
}

TEST_F(AppSettingTest, AppDataMissingOrMalformedIsABuildError) {
  // The cast gives the list one element type; a bare nullptr beside string literals would not
  // compile.
  for (const char* text : {static_cast<const char*>(nullptr), "{oops", "\"text\""}) {
    // The file is removed in each round, so the null case really runs without one. Removing a file
    // that does not exist is no error.
    std::filesystem::remove(_dir.File("AppDataConfig.json"));
    if (text) WriteAsset("AppDataConfig.json", text);
    platform::AssetLoader::ClearCache();
    Log::Capture capture;
    EXPECT_THROW(AppData::Init(), BuildError) << (text ? text : "(missing)");
  }
}

TEST_F(AppSettingTest, DDebugWritesOnlyWhileLoggingIsOn) {
  Log::Capture capture;
  // The switch is set directly, without Init, so the test needs no asset.
  AppSetting::isLog = false;
  DDebug::Log("~~~off ", 1);
  DDebug::LogWarning("~~~off ", 2);
  DDebug::LogError("~~~off ", 3);
  EXPECT_TRUE(capture.Lines().empty());
  AppSetting::isLog = true;
  DDebug::Log("~~~on ", 1);
  DDebug::LogWarning("~~~on ", 2);
  DDebug::LogError("~~~on ", 3);
  // An ASSERT, because the lines are indexed next. The arguments of one call are joined into one
  // line: "~~~on " and 1 give "~~~on 1".
  ASSERT_EQ(capture.Lines().size(), 3u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
  EXPECT_EQ(capture.Lines()[0].text, "~~~on 1");
  EXPECT_EQ(capture.Lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(capture.Lines()[2].level, LogLevel::Error);
  EXPECT_EQ(capture.Lines()[2].text, "~~~on 3");
}

}  // namespace

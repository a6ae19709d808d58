/*
 * Reads the SDK settings from JSON text, from a file and from an asset, and checks what each does
 * with bad input. Parse and LoadFile return a result that can hold an error, while LoadAsset
 * returns settings directly and tells of trouble by a warning in the log. The log captures are
 * opened before the calls whose warnings they check.
 */
#include "desktop_sdk/SdkSettings.h"

#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "support/ScratchDir.h"

using desktop_sdk::AdMode;
using desktop_sdk::LoginMode;
using desktop_sdk::SdkSettings;

namespace {

TEST(SdkSettingsTest, MembersMissingFromTheFileKeepTheirDefaults) {
  auto s = SdkSettings::Parse(R"({"adMode":"instant","adSeconds":2.5,"nickname":"小明"})", "test");
  ASSERT_TRUE(s) << s.error();
  EXPECT_EQ(s->Ads(), AdMode::Instant);
  EXPECT_FLOAT_EQ(s->adSeconds, 2.5f);
  EXPECT_EQ(s->nickname, "小明");
  EXPECT_EQ(s->Login(), LoginMode::Manual);
  EXPECT_EQ(s->versionCode, 35);
  // Compared with default-constructed settings, so the number of default sites can change without
  // touching this test.
  EXPECT_EQ(s->rewardSites.size(), SdkSettings{}.rewardSites.size());
}

TEST(SdkSettingsTest, OutOfRangeValuesAreWarnedAboutAndReplacedByTheDefaults) {
  struct Case {
    const char* json;
    const char* warning;
  };
  // The eCPM case is about the pair: a minimum of 50 lies above a maximum of 10.
  const Case cases[] = {
      {R"({"adMode":"sometimes"})", "adMode 'sometimes'"},
      {R"({"loginMode":"maybe"})", "loginMode 'maybe'"},
      {R"({"adSeconds":-1})", "adSeconds"},
      {R"({"adEcpmMin":50,"adEcpmMax":10})", "adEcpmMin"},
      {R"({"ipCallbackSeconds":-0.5})", "ipCallbackSeconds"},
      {R"({"noticeSeconds":0})", "noticeSeconds"},
  };
  const SdkSettings defaults;
  for (const Case& c : cases) {
    platform::Log::Capture log;
    auto s = SdkSettings::Parse(c.json, "test");
    // A value out of range is no parse error: the result still holds settings, and only the log
    // tells.
    ASSERT_TRUE(s) << c.json;
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, c.warning)) << c.json;
    EXPECT_EQ(s->adMode, defaults.adMode) << c.json;
    EXPECT_EQ(s->loginMode, defaults.loginMode) << c.json;
    EXPECT_EQ(s->adSeconds, defaults.adSeconds) << c.json;
    EXPECT_EQ(s->adEcpmMin, defaults.adEcpmMin) << c.json;
    EXPECT_EQ(s->ipCallbackSeconds, defaults.ipCallbackSeconds) << c.json;
    EXPECT_EQ(s->noticeSeconds, defaults.noticeSeconds) << c.json;
  }
}

TEST(SdkSettingsTest, AFileThatIsMissingOrNotJsonIsAnErrorAndAMissingAssetGivesTheDefaults) {
  ScratchDir dir;
  EXPECT_FALSE(SdkSettings::LoadFile(dir.File("none.json")));
  ScratchDir::Write(dir.File("bad.json"), "adMode = instant");
  auto bad = SdkSettings::LoadFile(dir.File("bad.json"));
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().find("bad.json"), std::string::npos);
  platform::Log::Capture log;
  EXPECT_EQ(SdkSettings::LoadAsset("DesktopSdk/NoSuchSettings").adMode, "manual");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "using the defaults"));
}

TEST(SdkSettingsTest, TheShippedAssetReadsCleanly) {
  platform::Log::Capture log;
  SdkSettings s = SdkSettings::LoadAsset();
  // A missing asset would give Manual too, as the test above shows; the warning count tells the
  // two apart.
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0u);
  EXPECT_EQ(s.Ads(), AdMode::Manual);
  EXPECT_FLOAT_EQ(s.adSeconds, 5);
}

}  // namespace

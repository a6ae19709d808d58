#pragma once
// What the desktop SDK is told about the app and how it behaves, from the settings asset
// "DesktopSdk/SdkSettings" (or a file given on the command line). Every member has a default, so a
// missing member, or a missing file, leaves a working SDK. docs/desktop_sdk.md lists them all.

#include <string>
#include <vector>

#include "platform/base/JsonFields.h"
#include "platform/base/Result.h"

namespace desktop_sdk {

// How full-screen ads behave.
enum class AdMode {
  Manual,   // shown until a person closes them after the countdown
  Instant,  // impression, completion and close at once, nothing shown
  Fail,     // every ad fails to show (no fill)
};

// How a WeChat login is answered.
enum class LoginMode {
  Manual,  // the player allows or denies on an overlay
  Allow,   // allowed at once, nothing shown
  Deny,    // denied at once, nothing shown
};

// "manual", "instant", "fail" / "manual", "allow", "deny".
const char* to_string(AdMode mode);
const char* to_string(LoginMode mode);

struct SdkSettings {
  // [SECTION] Ads
  std::string adMode = "manual";
  float adSeconds = 5;      // the countdown before a full-screen ad pays out and may be closed
  double adEcpmMin = 1000;  // the eCPM of each ad is drawn from [min, max] (the game divides by 100)
  double adEcpmMax = 4000;
  // The kind of each ad site the game uses; a site in no list fails to show.
  std::vector<std::string> rewardSites = {
      "DoubleReward", "RightPassivity",  "ProductionGrow", "LoginWithDraw",   "GetLevelReward",  "GetDoubleReward",
      "FreeCoinGet",  "FreeTips",        "NextLevel",      "TaskRedPage",     "TaskNormal",      "WithDrawSign",
      "WithDrawPool", "OpenRedPack",     "UnlockWithDraw", "SignInReport",    "TaskPageGetCoin", "NormalGetCoin",
      "NewbieSign",   "ActivityVideo",   "ActivitySign",   "RedGroupOpenRed", "Reright",         "WithDrawCoin",
      "WithDrawRed",  "WithDrawGetCoin", "WithDrawGetRed"};
  std::vector<std::string> interstitialSites = {"AllDialog", "ChangePage"};
  std::vector<std::string> nativeSites = {"LevelReward", "WithDrawSuccess", "DragRedPack"};
  std::vector<std::string> bannerSites = {"Procduction", "LoginPage", "WithDrawGrow", "VideoRedPack", "CoinSign"};
  std::vector<std::string> splashSites = {"Splash"};

  // [SECTION] WeChat login
  std::string loginMode = "manual";
  std::string nickname = "微信玩家";
  std::string headImage;  // URL of the head picture the login reports; may stay empty

  // [SECTION] Wrapping
  // The key file shared with the server; empty: "sdk_keys.json" in the data folder, made on first run.
  std::string keyFile;

  // [SECTION] The app and the device
  std::string packageName = "com.example.idiomquiz.pelvane";
  std::string versionName = "1.0.1";
  int versionCode = 35;
  std::string channel = "desktop";
  std::string productName = "成语小秀才";
  std::string company = "Idiom Quiz Studio";
  std::string storeUrl;  // empty: "market://details?id=" + packageName
  std::string abTest;    // empty: "a" or "b", fixed per device
  // What arrives late through onIpCallback: location and attribution.
  std::string cityId = "440300";
  std::string provinceId = "440000";
  std::string planId = "desktop-organic";
  float ipCallbackSeconds = 0.5f;

  // [SECTION] Notices
  float noticeSeconds = 1.6f;  // how long each notice (vibration, share, ...) stays

  IQ_JSON_FIELDS(SdkSettings, adMode, adSeconds, adEcpmMin, adEcpmMax, rewardSites, interstitialSites, nativeSites,
                 bannerSites, splashSites, loginMode, nickname, headImage, keyFile, packageName, versionName,
                 versionCode, channel, productName, company, storeUrl, abTest, cityId, provinceId, planId,
                 ipCallbackSeconds, noticeSeconds)

  static constexpr const char* kAssetPath = "DesktopSdk/SdkSettings";

  // The settings asset; the defaults (and a warning) when it is missing, malformed or out of range.
  static SdkSettings LoadAsset(const std::string& resourcePath = kAssetPath);
  // A settings file (the --sdk-settings option); an error when it is missing or not JSON.
  static platform::Result<SdkSettings> LoadFile(const std::string& path);
  // Settings from JSON text; members missing from it keep their defaults.
  static platform::Result<SdkSettings> Parse(const std::string& text, const std::string& sourceName);

  // The parsed modes; an unknown name reads as manual (Parse warns about it).
  AdMode Ads() const;
  LoginMode Login() const;

private:
  // Puts out-of-range values back in range, with a warning naming `sourceName`.
  void Sanitize(const std::string& sourceName);
};

}  // namespace desktop_sdk

#pragma once
// The build settings as static values, filled once at boot from the settings asset
// "AppSettingConfig". Before Init (and when the asset is missing) they hold the defaults below.
//
//   if (AppSetting::IsTestHost) ...;
//   if (AppSetting::UrlMode() == UrlMode::SelfSupport) ...;

#include <string>

#include "config/AppSettingConfig.h"
#include "config/EAppResourceLoadMode.h"
#include "config/EBuildApp.h"
#include "config/EGameEnterType.h"
#include "config/EServerType.h"
#include "config/UrlMode.h"

struct AppSetting {
  // The resource path of the settings asset.
  static constexpr const char* kAssetPath = "AppSettingConfig";

  static inline EAppResourceLoadMode LoadMode = EAppResourceLoadMode::Resource;
  static inline EServerType ServerType = EServerType::Noraml;
  static inline bool IsCloseGuide = false;
  // Gates the game's own log lines (DDebug).
  static inline bool isLog = false;
  static inline bool IsTestHost = false;
  static inline EGameEnterType EnterType = EGameEnterType::WaitServer;
  // Always lower case.
  static inline std::string AbTest = "a";
  static inline bool IsSkipAD = false;
  static inline EBuildApp BuildApp = EBuildApp::Pelvane;
  static inline bool Check = false;
  static inline bool IsSikpWechatLogin = false;
  static inline double BuildTime = 0;
  static inline int BuildHour = 0;
  static inline bool IsOpenSessId = false;
  static inline ::UrlMode _UrlMode = ::UrlMode::SelfSupport;
  // The media download base: a full URL, or a path on the game server ("/media/").
  static inline std::string DownloadUrl = "/media/";

  // Loads "AppSettingConfig" and copies it into the fields above. A missing asset leaves the
  // defaults (and logs an error); a malformed one, or one without `_abTest`, throws BuildError.
  static void Init();
  // Copies a loaded asset into the fields (what Init does once the asset is read).
  static void Apply(const AppSettingConfig& config);
  // Puts every field back to its default; isLog then follows the stored log-tool switch.
  static void ResetToDefaults();

  // True while the game's own log lines are written.
  static bool IsLog() { return isLog; }
  // The production URL column.
  static ::UrlMode UrlMode() { return _UrlMode; }

private:
  // The log switch the hidden log tool stores in the preferences.
  static bool StoredLogSwitch();
};

/*
 * Fills the static build settings from one JSON asset. Init decides between the built-in defaults,
 * a BuildError and Apply, which does the copying. Both ways of filling the fields also consult the
 * log switch kept in the preferences.
 */
#include "config/AppSetting.h"

#include <algorithm>
#include <cctype>

#include "config/BuildError.h"
#include "platform/AssetLoader.h"
#include "platform/base/Log.h"
#include "platform/SettingsAsset.h"
#include "save/GL_PlayerPrefs.h"

using platform::Cat;

void AppSetting::Init() {
  // A build without the asset still runs, on production defaults; a broken asset is a packaging
  // mistake that must not ship, so it stops boot.
  if (!platform::AssetLoader::Resolve(kAssetPath, platform::AssetKind::Text)) {
    // Checked apart from the load, whose error could not tell a missing asset from a malformed one
    // here.
    ResetToDefaults();
    platform::Log::Error(Cat("~~~AppSetting.Init: settings asset '", kAssetPath,
                             "' is missing; using the built-in defaults"));
    return;
  }
  platform::Result<AppSettingConfig> config = platform::LoadSettingsAsset<AppSettingConfig>(kAssetPath);
  if (!config) throw BuildError(config.error());
  if (!config->_abTest)
    throw BuildError(Cat("settings asset '", kAssetPath, "' has no _abTest (every build names its A/B group)"));
  // Reached only after every check, so a rejected asset changes no field.
  Apply(*config);
}

void AppSetting::Apply(const AppSettingConfig& config) {
  LoadMode = config._appLoadMode;
  ServerType = config._serverType;
  IsCloseGuide = config._isCloseGuide;
  // The stored switch can turn logging on but not off: either one being true is enough.
  isLog = config._isLog || StoredLogSwitch();
  IsTestHost = config._isTestHost;
  EnterType = config._enterType;
  AbTest = config._abTest.value_or("");
  // "B" becomes "b"; the unsigned char parameter matters because tolower is undefined for negative
  // values other than EOF.
  std::transform(AbTest.begin(), AbTest.end(), AbTest.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  IsSkipAD = config._isSkipAD;
  BuildApp = config._buildApp;
  Check = config._check;
  IsSikpWechatLogin = config._skipWeChatLogin;
  BuildTime = config._buildTime;
  BuildHour = config._buildHour;
  IsOpenSessId = config._isOpenSessId;
  _UrlMode = config._UrlMode;
  DownloadUrl = config._downloadUrl.empty() ? "/media/" : config._downloadUrl;
}

// These differ from the zero values of AppSettingConfig: with no asset ServerType is Noraml, while
// an asset that omits _serverType gives Test.
void AppSetting::ResetToDefaults() {
  LoadMode = EAppResourceLoadMode::Resource;
  ServerType = EServerType::Noraml;
  IsCloseGuide = false;
  isLog = StoredLogSwitch();
  IsTestHost = false;
  EnterType = EGameEnterType::WaitServer;
  AbTest = "a";
  IsSkipAD = false;
  BuildApp = EBuildApp::Pelvane;
  Check = false;
  IsSikpWechatLogin = false;
  BuildTime = 0;
  BuildHour = 0;
  IsOpenSessId = false;
  _UrlMode = ::UrlMode::SelfSupport;
  DownloadUrl = "/media/";
}

bool AppSetting::StoredLogSwitch() { return GL_PlayerPrefs::GetBool(EPrefsKey::IsOpenLogToTool); }

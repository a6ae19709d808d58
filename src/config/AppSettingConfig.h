#pragma once
// The settings asset "AppSettingConfig": what one build fixes before it runs. The file is JSON
// with exactly these member names; a member the file leaves out keeps the zero value below.

#include <optional>
#include <string>

#include "config/EAppResourceLoadMode.h"
#include "config/EBuildApp.h"
#include "config/EGameEnterType.h"
#include "config/EServerType.h"
#include "config/UrlMode.h"
#include "platform/base/JsonFields.h"

struct AppSettingConfig {
  EAppResourceLoadMode _appLoadMode = EAppResourceLoadMode::Resource;
  EServerType _serverType = EServerType::Test;
  bool _isCloseGuide = false;
  bool _isLog = false;
  bool _isTestHost = false;
  EGameEnterType _enterType = EGameEnterType::WaitServer;
  // Absent (missing or null in the file) is a broken asset: every build names its A/B group.
  std::optional<std::string> _abTest;
  bool _isSkipAD = false;
  EBuildApp _buildApp = EBuildApp::None;
  bool _check = false;
  bool _skipWeChatLogin = false;
  double _buildTime = 0;
  int _buildHour = 0;
  bool _isOpenSessId = false;
  ::UrlMode _UrlMode = ::UrlMode::Cooperation;
  // Where question pictures and voice-overs are fetched from: a full URL ("https://cdn.../media/"),
  // or a path on the game server itself ("/media/"). Empty: the default, "/media/".
  std::string _downloadUrl;

  IQ_JSON_FIELDS(AppSettingConfig, _appLoadMode, _serverType, _isCloseGuide, _isLog, _isTestHost, _enterType,
                 _abTest, _isSkipAD, _buildApp, _check, _skipWeChatLogin, _buildTime, _buildHour, _isOpenSessId,
                 _UrlMode, _downloadUrl)
};

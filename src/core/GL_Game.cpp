#include "core/GL_Game.h"

#include <any>
#include <chrono>
#include <functional>
#include <vector>

#include "SUIFW/SysDefine.h"
#include "SUIFW/UIManager.h"
#include "SUIFW/UI_Diplomats.h"
#include "screens/Game/UI_IF_Loading.h"
#include "SUIFW/UI_HintMessage.h"
#include "config/AppData.h"
#include "config/AppSetting.h"
#include "config/DDebug.h"
#include "config/GL_ConstData.h"
#include "core/GL_GameEvent.h"
#include "core/GameScriptVerbs.h"
#include "game/QuizScriptVerbs.h"
#include "core/GL_HostMonitor.h"
#include "core/GL_Input.h"
#include "core/GL_SceneSwitch.h"
#include "core/GL_SystemInfo.h"
#include "game/GL_SceneManager.h"
#include "game/LevelMedia.h"
#include "media/DownloadConfig.h"
#include "media/GL_VersionManager.h"
#include "guide/GL_GuideManager.h"
#include "media/GL_AudioPlayback.h"
#include "media/GL_LoadAssetMgr.h"
#include "media/Gl_EffectManager.h"
#include "net/GL_PlayerData.h"
#include "net/GL_ServerCommunication.h"
#include "net/YS_NetLogic.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/Time.h"
#include "reward/Fly_Manager.h"
#include "save/GL_CoreData.h"
#include "save/GL_DateMonitoring.h"
#include "save/GL_Time.h"
#include "sdk/FF_Interstitial.h"
#include "sdk/GL_AD_Interface.h"
#include "sdk/GL_AD_Logic.h"
#include "sdk/GL_Analytics_Logic.h"
#include "sdk/GL_SDK.h"
#include "sign/FF_SignIn_Config.h"
#include "sign/GL_NewbieSign.h"
#include "tables/DataModuleManager.h"
#include "tables/GameDataTable.h"
#include "tables/JsonHelper.h"
#include "config/BuildError.h"
#include "net/NetHooks.h"
#include "sdk/SdkHooks.h"
#include "task/FF_Task_Config.h"

GL_Game::GL_Game() = default;
GL_Game::~GL_Game() = default;

void GL_Game::OnEnable() {
  PersistentSingleton::OnEnable();
  // Boot once the instance slot is set, so subsystems may reach the root while they start.
  if (_booted) return;
  _booted = true;
  Boot();
}

// [SECTION] Boot

// What other systems read of the root and the save record, wired once at boot.
void GL_Game::ConnectHooks() {
  NetHooks::commonInfo = [] { return &GL_Game::instance()._netCommonInfo; };
  NetHooks::userSecret = [] { return GL_CoreData::instance().ArchivedData()._userSecret; };
  NetHooks::saveData = [] { GL_CoreData::instance().SaveData(); };
  // A refused withdrawal or claim tells the player why.
  NetHooks::showHint = [](const std::string& message) { SUIFW::UI_HintMessage::_().ShowMessage(message); };
  // The server forgot the player: a new guest account, and play goes on.
  NetHooks::loginGuest = [] { GL_PlayerData::instance().SendLoginGuest(); };
  NetHooks::blocked = [](const std::string& message) { GL_Game::ShowBlocked(message); };
  SdkHooks::playAdPage = [] { GL_Game::OpenWithdrawTips(); };
  SdkHooks::shareProfile = [] {
    GL_PlayerData& p = GL_PlayerData::instance();
    return SdkShareProfile{p.WeChatName(), p.WeChatIcon(), p.InvitationCode(), p.InvitationUrl()};
  };
  GL_CoreData::SetAppVersionSource([] { return GL_SystemInfo::instance().AppVersion(); });
  SdkHooks::ipCallback = [](const std::string& payload) { GL_Game::instance().WaitIpCallback(payload); };
  GL_HostMonitor::SetIsGameInitialized([] { return GL_Game::instance()._isInitialize; });
  GL_HostMonitor::SetIsGuideRunning([] { return GL_GuideManager::instance()._isGuide; });
  GL_HostMonitor::SetIsShowingAd([] { return GL_AD_Logic::instance().IsShowAD(); });
  GL_HostMonitor::SetPlaySplashAd(
      [] { GL_AD_Logic::instance().PlayAD(GL_AD_Interface::AD_Splash_Splash, nullptr, 0); });
  GL_AudioPlayback::SetGameStateSource([] { return GL_Game::instance()._gameState; });
  SUIFW::UI_Diplomats::instance().GetHooks().startGameFlag = []() -> bool& { return GL_Game::instance()._isStartGame; };
  SUIFW::UI_Diplomats::instance().GetHooks().loadingSlider = [](SUIFW::BaseUIForm& form, bool isSlider, bool isLogin,
                                                                 const std::string& loginStr) {
    if (auto* loading = dynamic_cast<SUIFW::Diplomats::Game::UI_IF_Loading*>(&form))
      loading->ShowSlider(isSlider, isLogin, loginStr);
  };
  // The quiz reads the downloaded pictures, and moves the prefetch on with the questions.
  LevelMedia::DownloadFolder() = [] { return DownloadConfig::downLoadPath(); };
  LevelMedia::RefreshLevelHook() = [](int questionId) { GL_VersionManager::instance().RefreshLevel(questionId); };
  GameScriptVerbs::Register();
  QuizScriptVerbs::Register();
}

void GL_Game::Boot() {
  _bootTime = std::chrono::steady_clock::now();
  ConnectHooks();
  if (!GetGameObject()->GetComponent<GL_HostMonitor>()) GetGameObject()->AddComponent<GL_HostMonitor>();
  platform::Application::SetTargetFrameRate(40);                          // 1
  AppSetting::Init();                                                      // 2
  AppData::Init();                                                         // 3
  DataModuleManager::instance().LoadAllDataModule();                       // 4
  GL_LoadAssetMgr::instance().Init();                                      // 5
  GL_SDK::instance().Init();                                               // 6
  GL_Time::instance().SetInitialTime(DateTime(1970, 1, 1));                // 7
  GL_DateMonitoring::instance().Init();                                    // 8
  GL_CoreData::instance().LoadArchivedData();                              // 9
  GL_CoreData::instance().SetLanguage(ELanguage::CN);                      // 10
  GL_AD_Logic::instance();                                                 // 11
  SUIFW::UI_Diplomats::instance().Init();                                  // 12
  FF_Interstitial::instance().Init();                                      // 13
  _sceneSwitch = std::make_unique<GL_SceneSwitch>();                       // 14
  _sceneSwitch->Init();
  Logic::Fly::Fly_Manager::instance().Init();                              // 15
  platform::Application::SetMultiTouchEnabled(false);                      // 16
}

void GL_Game::Init() {
  if (_isInitialize) return;
  GL_PlayerData::instance().InitVideoRedpack();
  GL_AudioPlayback::instance().Init();
  const ArchivedData_Character& record = GL_CoreData::instance().ArchivedData();
  const bool bgm = record._isAudioBGM, effects = record._isAudio;
  GL_CoreData::instance().SetBGMAudioOn(bgm);
  GL_CoreData::instance().SetAudioOn(effects);
  GL_SceneManager::instance().Init();
  _taskConfig = std::make_unique<FF_Task_Config>();
  GL_GuideManager::instance().Init();
  _signInConfig = std::make_unique<FF_SignIn_Config>();
  YS_NetLogic::instance().SearchClockin([this] { _signInConfig->Init(); });
  GL_NewbieSign::instance().Init();
  _isInitialize = true;
  DDebug::Log("~~~Game Initialize success");
}

void GL_Game::InitPure() { SUIFW::UI_Diplomats::instance().ShowUI(SUIFW::SysDefine::UI_Path_PureGame); }

// [SECTION] State

void GL_Game::SetGameState(EGameState value) {
  if (value == _gameState) return;
  if (value == EGameState::GameMain) DoGameMain();
  if (value == EGameState::GameMain && _lastGameState == EGameState::None) {
    // How long the start took, for the start-up benchmark and for support.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _bootTime).count();
    platform::Log::Info(platform::Cat("main state reached: frame ", platform::Time::FrameCount(), ", ",
                                      static_cast<long>(ms), " ms after boot"));
  }
  _lastGameState = _gameState;
  _gameState = value;
  GL_GameEvent::instance().SendEvent(EEventID::GameState, MakeEventParam(value), false);
}

void GL_Game::DoGameMain() {
  GL_SceneManager::instance().ClearLevel();
  GL_AudioPlayback::instance().SwitchBGM(EGameState::GameMain);
  // Read before the setter updates it: the state that preceded the one being left.
  if (_lastGameState != EGameState::Loading) {
    RefreshMainRequest();
    GL_PlayerData::instance().SendSystemConfig();
  }
}

void GL_Game::DoExitGame() { platform::Application::Quit(0); }

void GL_Game::ShowBlocked(const std::string& message) {
  auto& ui = SUIFW::UI_Diplomats::instance();
  if (ui.GetUIManager().IsShow(SUIFW::SysDefine::UI_Path_Alert)) return;  // one dialog for every refusal
  const std::string text = message.empty() ? std::string(kBlockedDefault) : message;
  std::function<void()> quit = [] { platform::Application::Quit(0); };
  ui.ShowUI(SUIFW::SysDefine::UI_Path_Alert, std::vector<std::any>{std::string("账号异常"), text, quit});
  // Without the dialog the player would wait in front of a game that never answers.
  if (!ui.GetUIManager().IsShow(SUIFW::SysDefine::UI_Path_Alert)) quit();
}

void GL_Game::OpenWithdrawTips() {
  GL_PlayerData::instance().SendWithDrawConfig(EWithDrawType::TipsPage, [] {
    const Net_CB_WithDraw* tips = GL_PlayerData::instance().GetWithDrawTarget(EWithDrawType::TipsPage);
    if (!tips || tips->withDrawLimit <= 0) return;
    GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::WithDrawTipPopup);
    SUIFW::UI_Diplomats::instance().ShowUI(SUIFW::SysDefine::UI_Path_PlayAdWithDraw);
  });
}

void GL_Game::RefreshMainRequest() { GL_PlayerData::instance().RefreshMainConfigs(); }

// [SECTION] Common request fields

void GL_Game::RefreshNetCommonInfo() {
  UpdateCommonInfo();
  _netCommonInfo = JsonHelper::FromJson<Net_RequesetCommon>(GL_SDK::instance().GetCommonInfo());
}

void GL_Game::ReadNetCommonInfo() {
  const std::string json = GL_SDK::instance().GetCommonInfo();
  _netCommonInfo = JsonHelper::FromJson<Net_RequesetCommon>(json);
  DDebug::Log("***** 当前获得参数：", GL_ServerCommunication::RedactSecrets(json));
}

void GL_Game::UpdateCommonInfo() {
  const TableBuildAppData* row = GameDataTable::GetTableBuildAppData(static_cast<int>(AppSetting::BuildApp));
  // Every profile must have a row; a build without one is broken.
  if (!row) throw BuildError("TableBuildApp has no row for the build profile " + to_string(AppSetting::BuildApp));
  GL_ConstData::WeChatAppId = row->WeChatAppID;
  GL_ConstData::PackageName = row->PackageName;
}

void GL_Game::WaitIpCallback(const std::string& param) {
  if (param.empty()) return;
  // Both records may carry the user secret, which no log line shows.
  DDebug::Log("~~~WaitIpCallback1: ", GL_ServerCommunication::RedactSecrets(param));
  if (!GL_SDK::MergeIpCallback(_netCommonInfo, param)) return;
  DDebug::Log("~~~WaitIpCallback: ", GL_ServerCommunication::RedactSecrets(JsonHelper::ToJson(_netCommonInfo)));
}

// [SECTION] Frame routine

// The minors' limit is a daily one: a new day starts the count again, and the day's 90 minutes
// used up show the anti-addiction notice, whose button ends the game.
void GL_Game::CountMinorsSecond() {
  GL_CoreData& core = GL_CoreData::instance();
  ArchivedData_Character& record = core.ArchivedData();
  const int today = static_cast<int>(GL_Time::Today().SecondsSince1970() / 86400);
  if (record._antiDay != today) {
    record._antiDay = today;
    record._antiTime = 0;
  }
  record._antiTime += 1;
  core.SaveData();
  if (record._antiTime < GL_ConstData::AntiTime) return;
  auto& ui = SUIFW::UI_Diplomats::instance();
  if (!ui.GetUIManager().IsShow(SUIFW::SysDefine::UI_Path_TipsPage))
    ui.ShowUI(SUIFW::SysDefine::UI_Path_TipsPage, std::vector<std::any>{GL_ConstData::AntiTime / 60});
}

// A phone may end the app while it is in the background, and a desktop window may be closed at
// any moment: what is not on disk by then is lost, a fresh user secret included.
void GL_Game::OnApplicationPause(bool paused) {
  if (paused) GL_CoreData::instance().RealSaveData();
}

void GL_Game::OnApplicationQuit() { GL_CoreData::instance().RealSaveData(); }

void GL_Game::Update(float dt) {
  if (_gameState == EGameState::None || _gameState == EGameState::Splash) return;
  if (_gameState == EGameState::Loading) {
    if (_sceneSwitch) _sceneSwitch->DoUpdate(dt);
    return;  // no input, no counter and no save flush while loading
  }
  GL_Input::instance().DoUpdate();
  Gl_EffectManager::instance().DoUpdate(dt);
  if (_gameState == EGameState::GameMain) GL_DateMonitoring::instance().DoUpdate();

  GL_CoreData& core = GL_CoreData::instance();
  if (core.ArchivedData().anti) {
    _antiTime += dt;
    if (_antiTime >= 1.0f) {
      _antiTime = 0;  // the fraction is dropped
      CountMinorsSecond();
    }
  }
  const double now = platform::Time::GameTime();
  if (now > _saveLimit) {
    _saveLimit = static_cast<float>(now + 1);
    core.RealSaveData();
  }
}

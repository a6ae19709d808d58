/*
 * Drives start-up from the loading screen to the main or the pure-version state. Setting a status
 * runs its entry work, which may set the next status in turn, while server replies, form callbacks
 * and two routines supply the later moves. Init must come first: it fetches the application
 * control that the notice, the permission request and the login decision read. The two paths part
 * in ContinueLogin and meet again in WaitSplash, which holds them until the version check is done.
 * DoUpdate meanwhile advances the bar by a rule that depends on the status.
 */
#include "core/GL_SceneSwitch.h"

#include <algorithm>
#include <any>
#include <utility>

#include "SUIFW/SysDefine.h"
#include "SUIFW/UIManager.h"
#include "SUIFW/UI_Diplomats.h"
#include "SUIFW/UI_HintMessage.h"
#include "config/AppSetting.h"
#include "config/DDebug.h"
#include "config/GL_ConstData.h"
#include "core/GL_Game.h"
#include "core/GL_Scene_GameScene.h"
#include "core/MethodExeTool.h"
#include "media/GL_VersionManager.h"
#include "net/GL_PlayerData.h"
#include "net/GL_ServerCommunication.h"
#include "net/MakeRequest.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "protocol/records/Net_WeChatLogin.h"
#include "save/GL_CoreData.h"
#include "save/GL_PlayerPrefs.h"
#include "screens/Agreement/CheckMessage.h"
#include "screens/Game/UI_IF_Loading.h"
#include "sdk/GL_Analytics_Logic.h"
#include "sdk/GL_SDK.h"
#include "tables/JsonHelper.h"

namespace {

using SUIFW::SysDefine;
using SUIFW::UI_Diplomats;
using SUIFW::Diplomats::Agreement::CheckMessage;
using SUIFW::Diplomats::Agreement::CheckState;

void Hint(const std::string& text) { SUIFW::UI_HintMessage::_().ShowMessage(text); }
void Log(EAnalyticsType event) { GL_Analytics_Logic::instance().SendLogEvent(event); }
const AppControl& Control() { return GL_PlayerData::instance().AppControlConfig(); }

}  // namespace

// Defined here, where GL_Scene_GameScene is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to destroy it.
GL_SceneSwitch::GL_SceneSwitch() = default;
GL_SceneSwitch::~GL_SceneSwitch() = default;

// [SECTION] Start

void GL_SceneSwitch::Init() {
  GL_Game::instance().SetGameState(EGameState::Loading);
  GL_SDK::instance().HideSplash();
  GL_Game::instance().ReadNetCommonInfo();
  GL_PlayerData::instance().GetAppControl([this] {
    _gameScene = std::make_unique<GL_Scene_GameScene>();
    // At 2 the notice is skipped and the agreement stored as if given; otherwise an agreement
    // already stored skips it.
    if (Control().isNotice == 2) {
      GL_PlayerPrefs::SetInt(EPrefsKey::IsAgreeGDPR, 1);
      SetStatus(EStatus::WaitCommon);
    } else {
      SetStatus(GL_PlayerPrefs::GetInt(EPrefsKey::IsAgreeGDPR) != 0 ? EStatus::WaitCommon : EStatus::GDPR);
    }
  });
}

void GL_SceneSwitch::SetStatus(EStatus status) {
  if (status == _status) return;
  // Stored before the entry runs, because an entry may set a further status: EnterGame calls back
  // in here, and ServerCheck must be the one that remains.
  _status = status;
  switch (status) {
    case EStatus::GDPR: ShowGDPR(); break;
    case EStatus::WaitCommon: AgreeGDPR(); break;
    case EStatus::EnterGame: SetStatus(EStatus::ServerCheck); break;
    case EStatus::ServerCheck: GL_PlayerData::instance().LoginWaitData([this] { LoginOver(); }); break;
    case EStatus::Init:
      GL_Game::instance().Init();
      SetStatus(EStatus::GameScene);
      break;
    case EStatus::GameScene:
      _lastProgress = _uiProgress;
      LoadGameScene([this] { LoadGameSceneComplete(); });
      break;
    case EStatus::EnterPureVersion: GL_Game::instance().InitPure(); break;
    case EStatus::None:
    case EStatus::CheckVersion:
    case EStatus::Download:
    case EStatus::LoginWeChat: break;
  }
}

// [SECTION] The privacy notice

void GL_SceneSwitch::ShowGDPR() {
  UI_Diplomats::instance().ShowUI(SysDefine::UI_Path_Notice);
  ShowSlider(false, false);
}

void GL_SceneSwitch::SetNotice(bool set) {
  _isNotice = set;
  SUIFW::Diplomats::Game::UI_IF_Loading* loading = Loading();
  // Agreeing in the notice is not enough: the loading form's toggle must be on too. Otherwise the
  // login button appears, and its next press goes on through UI_OnClickWeChat.
  if (set && loading && loading->IsAgreeToggle()) {
    // The start-up goes on: the player sees its bar move.
    ShowSlider(true, false);
    SetStatus(EStatus::WaitCommon);
    return;
  }
  ShowSlider(false, true, "登陆");
}

// Handles the button by status. Without an accepted notice, a press in GDPR shows the notice again
// and stops; only LoginWeChat passes, as happens when a stored agreement skipped the notice and
// _isNotice is still false. With the notice accepted, a press in GDPR moves on to WaitCommon.
void GL_SceneSwitch::UI_OnClickWeChat() {
  if (!_isNotice) {
    if (_status == EStatus::GDPR) ShowGDPR();
    if (_status != EStatus::LoginWeChat) return;
  }
  if (_isNotice && _status == EStatus::GDPR) {
    ShowSlider(false, false);
    SetStatus(EStatus::WaitCommon);
    return;
  }
  if ((GL_PlayerData::instance().AppConfig && Control().isNotice == 1) || !GL_PlayerData::instance().IsLoginWeChat()) {
    OnClickWeChat();
  } else {
    SetStatus(EStatus::Init);
  }
}

void GL_SceneSwitch::AgreeGDPR() {
  GL_Game::instance().RefreshNetCommonInfo();
  GL_PlayerData::instance().Judge();
  GL_PlayerPrefs::SetInt(EPrefsKey::IsAgreeGDPR, 1);
  bool permissions = false;
  if (Control().isNotice != 1)
    permissions = GL_CoreData::instance()._isFirstGame || GL_CoreData::instance().ArchivedData().checker == 2;
  GL_SDK::instance().RequestAdPermissions(permissions);
  MethodExeTool::StartRoutine(WaitCommonInfo());
}

platform::Routine GL_SceneSwitch::WaitCommonInfo() {
  float timer = 0;
  // Held by reference so the loops see fields filled in while the routine is suspended; a copy
  // would keep deSecret empty and never leave the first loop.
  const Net_RequesetCommon& info = GL_Game::instance().NetCommonInfo();
  // This wait has no limit, and its time counts towards the 2 seconds below: if deSecret arrives
  // after 1.5 s, about 0.5 s is left for the other fields; after 3 s, none is.
  while (info.deSecret.empty()) {
    DDebug::Log("~~~:", GL_ServerCommunication::RedactSecrets(JsonHelper::ToJson(info)));
    co_await platform::NextFrame{};
    timer += platform::Time::DeltaTime();
  }
  // The location and attribution fields come a moment later (onIpCallback), or not at all.
  while (timer <= 2 && (info.cityId.empty() || info.provinceId.empty() || info.planId.empty() || info.shuSecret.empty())) {
    co_await platform::NextFrame{};
    timer += platform::Time::DeltaTime();
  }
  co_await platform::NextFrame{};
  if (AppSetting::EnterType == EGameEnterType::PureVersion) {
    // The 1 has no effect here: CheckFCM prefers AppSetting::EnterType to its argument unless that
    // is WaitServer.
    CheckFCM(1);
  } else {
    GL_PlayerData::instance().GetAppConfig([this](int isClean) { CheckFCM(isClean); });
  }
}

// [SECTION] The real-name check and the log-in

void GL_SceneSwitch::CheckFCM(int index) {
  _enterType = AppSetting::EnterType != EGameEnterType::WaitServer ? AppSetting::EnterType
                                                                    : static_cast<EGameEnterType>(index);
  // The check is skipped when it was passed before, when no control reply has come, or when the
  // control does not ask for it.
  if (GL_PlayerPrefs::GetInt(EPrefsKey::IsFCM) != 0 || !GL_PlayerData::instance().HasAppControlReply() ||
      Control().isRealname != 1) {
    ContinueLogin();
    return;
  }
  OpenCheck([this] { ContinueLogin(); });
}

void GL_SceneSwitch::OpenCheck(std::function<void()> then) {
  Log(EAnalyticsType::CkeckFCM);
  CheckMessage message;
  message.State = CheckState::UnCheck;
  message._action = [then = std::move(then)] {
    // Stored before then() runs: on the pure path ContinueLogin reads the flag and could otherwise
    // open the check a second time.
    GL_PlayerPrefs::SetInt(EPrefsKey::IsFCM, 1);
    if (then) then();
  };
  UI_Diplomats::instance().ShowUI(SysDefine::UI_Path_Check, message);
}

void GL_SceneSwitch::ContinueLogin() {
  if (_enterType == EGameEnterType::PureVersion) {
    // Started before WaitSplash, which waits for it to finish. The pure path never reaches
    // LoginOver, where the official one starts it.
    GL_VersionManager::instance().StartCheckVersion();
    if (GL_PlayerPrefs::GetInt(EPrefsKey::IsFCM) != 0 || !AppSetting::Check) {
      MethodExeTool::StartRoutine(WaitSplash());
    } else {
      OpenCheck([this] { MethodExeTool::StartRoutine(WaitSplash()); });
    }
    return;
  }
  // A server that names no known version gets the full game, the one every server can serve.
  if (_enterType != EGameEnterType::OfficialVersion) {
    DDebug::LogWarning("~~~the app configuration's isClean is ", static_cast<int>(_enterType),
                       ", neither the pure (1) nor the official (2) version; entering the official one");
    _enterType = EGameEnterType::OfficialVersion;
  }
  SetStatus(EStatus::EnterGame);
}

void GL_SceneSwitch::LoginOver() {
  GL_VersionManager::instance().StartCheckVersion();
  // The login button is needed only with isNotice 1, and then for a player without a WeChat login
  // or on a first game.
  if (Control().isNotice != 1 || (GL_PlayerData::instance().IsLoginWeChat() && !GL_CoreData::instance()._isFirstGame)) {
    ShowSlider(true, false);
    SetStatus(EStatus::Init);
  } else {
    ShowSlider(false, true, "微信登录");
    SetStatus(EStatus::LoginWeChat);
  }
}

void GL_SceneSwitch::OnClickWeChat() {
  if (_status != EStatus::LoginWeChat) return;
  if (AppSetting::IsSikpWechatLogin) {
    Hint("跳过登录");
    ShowSlider(true, false);
    SetStatus(EStatus::Init);
    return;
  }
  GL_SDK::instance().Login("wechat", [this](const std::optional<std::string>& code) { CB_Login(code); });
}

void GL_SceneSwitch::CB_Login(const std::optional<std::string>& param) {
  // The authorisation code is good for one login: it is not written to the log.
  DDebug::Log("~~~SDK登陆回调: ", param ? "(code)" : "(none)");
  Net_WeChatLogin request = MakeRequest<Net_WeChatLogin>();
  request.code = param.value_or("");
  request.wxAppId = GL_ConstData::WeChatAppId;
  // No request is sent on a test host; the code itself is passed where a server reply otherwise
  // goes.
  if (AppSetting::IsTestHost) {
    Hint("登陆成功");
    GL_PlayerData::instance().CB_WeChatLoginSuccess(param.value_or(""));
    ShowSlider(true, false);
    SetStatus(EStatus::Init);
    return;
  }
  GL_ServerCommunication::instance().Send(
      Cmd::LoginWeChat, JsonHelper::ToJson(request),
      [this](const std::string& reply) {
        if (reply.empty()) {
          LoginWeChatFailed();
        } else {
          LoginWeChatSucceeded(reply);
        }
      },
      {},
      // A refused code (the player denied the sheet, it expired) must not leave the button silent.
      [this](const NetFailure&) { LoginWeChatFailed(); });
}

void GL_SceneSwitch::LoginWeChatSucceeded(const std::string& reply) {
  Hint("登陆成功");
  GL_PlayerData::instance().CB_WeChatLoginSuccess(reply);
  ShowSlider(true, false);
  SetStatus(EStatus::Init);
}

void GL_SceneSwitch::LoginWeChatFailed() {
  Log(EAnalyticsType::WeChatFails);
  Hint("登陆失败");  // the status stays LoginWeChat: the button may be pressed again
}

// [SECTION] The game scene

void GL_SceneSwitch::LoadGameScene(std::function<void()> callback) {
  // Lets DoUpdate advance the scene; without it the load would start, but the completion callback
  // would never run.
  _isLoadScene = true;
  if (_curScene) _curScene->ExitScene();
  if (!_gameScene) _gameScene = std::make_unique<GL_Scene_GameScene>();
  _curScene = _gameScene.get();
  _curScene->EnterScene(std::move(callback));
}

// Runs from inside the scene's own DoUpdate, so the scene must stay alive here; clearing the flag
// stops its updates from the next frame on.
void GL_SceneSwitch::LoadGameSceneComplete() {
  Log(EAnalyticsType::LoadGameSceneComplete);
  Log(EAnalyticsType::ActiveGame);
  Log(EAnalyticsType::WecChatLogin);
  _isLoadScene = false;
  MethodExeTool::StartRoutine(WaitSplash());
}

platform::Routine GL_SceneSwitch::WaitSplash() {
  co_await platform::NextFrame{};
  while (!GL_VersionManager::instance().IsDone()) co_await platform::NextFrame{};
  if (_enterType == EGameEnterType::PureVersion) {
    SetStatus(EStatus::EnterPureVersion);
  } else {
    GL_Game::instance().SetGameState(EGameState::GameMain);
  }
}

// [SECTION] Every frame

void GL_SceneSwitch::DoUpdate(float dt) {
  if (_isLoadScene && _curScene) _curScene->DoUpdate(dt);
  switch (_status) {
    case EStatus::EnterPureVersion: {
      const int step = platform::Random::Range(-2, 8);
      // Draws of zero or less leave the bar still, so it advances unevenly; at 97 a step of 5 is
      // cut to 100.
      if (step > 0) _uiProgress = std::min(100.0f, _uiProgress + static_cast<float>(step));
      if (_uiProgress >= 100) {
        // Leaving the status first ends this branch, so the game state is set once.
        SetStatus(EStatus::None);
        GL_Game::instance().SetGameState(EGameState::PureVersion);
      }
      break;
    }
    case EStatus::GameScene:
      // Maps the scene's 0..100 onto what was left of the bar when the load began: from 60, a
      // scene at 50 gives 60 + 40 x 50 / 100 = 80.
      if (_curScene) _uiProgress = _lastProgress + (100 - _lastProgress) * _curScene->LoadProgress() / 100;
      break;
    case EStatus::ServerCheck: {
      const int step = platform::Random::Range(-2, 3);
      // The limit is tested before the step, so at 80 a step of 1 still gives 81; above 80 the bar
      // holds until the status changes.
      if (step > 0 && _uiProgress <= 80) _uiProgress += static_cast<float>(step);
      break;
    }
    default: break;
  }
}

// [SECTION] The loading form

SUIFW::Diplomats::Game::UI_IF_Loading* GL_SceneSwitch::Loading() {
  SUIFW::UIManager* manager = SUIFW::UIManager::Current();
  return manager ? manager->GetUI<SUIFW::Diplomats::Game::UI_IF_Loading>(SysDefine::UI_Path_Loading) : nullptr;
}

void GL_SceneSwitch::ShowSlider(bool isSlider, bool isLogin, const std::string& loginStr) {
  UI_Diplomats::instance().LoadingShowSlider(isSlider, isLogin, loginStr);
}

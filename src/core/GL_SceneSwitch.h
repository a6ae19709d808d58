#pragma once
// The start-up flow, from the native splash to the first main screen: the loading form, the
// device and channel information from the SDK, the server's application control and
// configuration, the privacy notice, the real-name check, the log-in sequence of the player
// model, the WeChat login when the server wants it, the second boot phase, the game scene and the
// media prefetch; then the main state (or, for the pure version, the pure-version form).
//
// A status machine: setting a status runs what that status does on entry (see Status); server
// replies, form callbacks, two routines (WaitCommonInfo, WaitSplash) and DoUpdate, which the
// root calls every frame while the state is Loading, move it on.
//
//   Official: None -> GDPR -> (notice) -> WaitCommon -> EnterGame -> ServerCheck
//             -> Init (or LoginWeChat -> WeChat login -> Init) -> GameScene -> GameMain
//   Pure:     None -> GDPR -> (notice) -> WaitCommon -> (real-name check) -> EnterPureVersion -> None

#include <memory>
#include <optional>
#include <string>

#include "config/EGameEnterType.h"
#include "platform/Routine.h"

class GL_SceneStateBase;
class GL_Scene_GameScene;

namespace SUIFW::Diplomats::Game {
class UI_IF_Loading;
}

class GL_SceneSwitch {
public:
  enum class EStatus : int {
    None = 0,              // the flow is over
    GDPR = 1,              // the privacy notice is asked for
    WaitCommon = 2,        // agreed: waiting for the common information, then the app configuration
    CheckVersion = 3,      // never entered
    EnterGame = 4,         // moves on to ServerCheck at once
    ServerCheck = 5,       // the log-in sequence of the player model runs
    Download = 6,          // never entered
    LoginWeChat = 7,       // waits for the WeChat login button
    Init = 8,              // the second boot phase, then GameScene
    GameScene = 9,         // the game scene loads
    EnterPureVersion = 10  // the pure-version form, its bar running to 100
  };

  GL_SceneSwitch();
  ~GL_SceneSwitch();

  // Boot step 14: enters Loading, hides the native splash, reads the common information and asks
  // for the application control.
  void Init();
  EStatus Status() const { return _status; }
  // Runs the status's entry (setting the current status again does nothing).
  void SetStatus(EStatus status);
  // Every frame while the game state is Loading.
  void DoUpdate(float dt);
  // The notice closed; `set`: the player agreed.
  void SetNotice(bool set);
  // The loading form's login button, pressed with the agreement ticked.
  void UI_OnClickWeChat();
  void OnClickWeChat();
  void LoadGameScene(std::function<void()> callback);
  void LoadGameSceneComplete();

  // The bar the loading form shows, 0..100.
  float UiProgress() const { return _uiProgress; }
  EGameEnterType EnterType() const { return _enterType; }
  bool IsNotice() const { return _isNotice; }

private:
  void ShowGDPR();
  void AgreeGDPR();
  void CheckFCM(int index);
  void ContinueLogin();
  void LoginOver();
  void CB_Login(const std::optional<std::string>& param);
  void LoginWeChatSucceeded(const std::string& reply);
  void LoginWeChatFailed();
  void OpenCheck(std::function<void()> then);
  platform::Routine WaitCommonInfo();
  platform::Routine WaitSplash();
  // The loading form's bar and login group (through the registry, as the form may not be loaded).
  static void ShowSlider(bool isSlider, bool isLogin, const std::string& loginStr = {});
  static SUIFW::Diplomats::Game::UI_IF_Loading* Loading();

  // Fields in the documented order.
  float _uiProgress = 0;
  float _lastProgress = 0;
  EStatus _status = EStatus::None;
  bool _isLoadScene = false;
  EGameEnterType _enterType = EGameEnterType::WaitServer;
  bool _isNotice = false;
  GL_SceneStateBase* _curScene = nullptr;
  std::unique_ptr<GL_Scene_GameScene> _gameScene;
};

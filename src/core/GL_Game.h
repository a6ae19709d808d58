#pragma once
// The root of the running game. It boots every subsystem in a fixed order when it is created,
// owns the game state (every change is announced on the event bus), and each frame drives the
// start-up flow while loading, then the touch tracker, effects, day monitor, the minors'
// play-time counter and the save flush (at most once per second).

#include <chrono>
#include <memory>
#include <string>

#include "core/EGameState.h"
#include "core/PersistentSingleton.h"
#include "protocol/records/Net_RequesetCommon.h"

class GL_SceneSwitch;
class FF_SignIn_Config;
class FF_Task_Config;

class GL_Game : public PersistentSingleton<GL_Game> {
public:
  GL_Game();
  ~GL_Game() override;

  // Second boot phase, run by the start-up flow; once.
  void Init();
  // Opens the pure-version form.
  void InitPure();
  EGameState GameState() const { return _gameState; }
  // Changes the state (no-op when unchanged); entering GameMain first runs DoGameMain.
  void SetGameState(EGameState value);
  void DoLevelExit() { SetGameState(EGameState::GameMain); }
  void DoLevelEnter() {}
  void DoLevelEnter(int) {}
  void DoRestartLevel() {}
  // Asks the engine to quit.
  void DoExitGame();
  // What a blocked player reads when the server sends no message of its own.
  static constexpr const char* kBlockedDefault = "您的账号存在异常，已被限制使用。如有疑问，请联系客服。";
  // Tells a blocked player why (the server's message, or kBlockedDefault) in a dialog, and quits
  // when it is closed; quits at once when the dialog cannot be shown.
  static void ShowBlocked(const std::string& message);
  // The SDK showed its ad page: fetches the TipsPage offers and opens "PlayAdWithDraw" when one
  // has withdrawals left.
  static void OpenWithdrawTips();
  // Re-reads the configurations the main page shows (eight requests, in a fixed order).
  void RefreshMainRequest();
  // Refreshes the common request fields from the SDK.
  void RefreshNetCommonInfo();
  // Reads the SDK's common information into the common request fields, as the start-up flow's
  // first step does (without the build-profile constants).
  void ReadNetCommonInfo();
  // Copies the build profile's WeChat app id and package name into the constants.
  void UpdateCommonInfo();
  // The SDK's location callback: merges the non-empty fields into the common request fields.
  void WaitIpCallback(const std::string& param);

  bool IsInitialize() const { return _isInitialize; }
  bool _isStartGame = true;  // until the main page has been shown once (the form registry clears it)
  const Net_RequesetCommon& NetCommonInfo() const { return _netCommonInfo; }
  GL_SceneSwitch* SceneSwitch() const { return _sceneSwitch.get(); }

  void OnEnable() override;
  void Update(float dt) override;
  // Writes a changed save record when the app goes to the background and when it quits.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

private:
  void Boot();
  void ConnectHooks();
  void DoGameMain();
  // One more whole second of a minor's play today.
  void CountMinorsSecond();

  // Fields in the documented order.
  EGameState _gameState = EGameState::None;
  EGameState _lastGameState = EGameState::None;
  float _antiTime = 0;
  bool _isInitialize = false;
  std::unique_ptr<GL_SceneSwitch> _sceneSwitch;
  std::unique_ptr<FF_SignIn_Config> _signInConfig;
  std::unique_ptr<FF_Task_Config> _taskConfig;
  float _saveLimit = 0;
  Net_RequesetCommon _netCommonInfo;
  bool _booted = false;
  std::chrono::steady_clock::time_point _bootTime;
};

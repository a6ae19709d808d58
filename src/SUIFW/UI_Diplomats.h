#pragma once
// The form registry: game code opens and closes forms by name here (forwarded to UIManager), and
// the screens follow the game state: entering None or GameMain closes every non-fixed form and
// opens "Main" (then runs the main-page guide sequence), Loading opens "Loading", Splash opens
// "Splash".
//
//   UI_Diplomats::instance().ShowUI(SysDefine::UI_Path_Fail, std::vector<std::any>{reward});
//   UI_Diplomats::instance().CloseUI(SysDefine::UI_Path_NetLoading);
//
// Init also teaches the test driver `show FORM`, `close FORM` and `toast TEXT` (docs/scripts.md).

#include <any>
#include <functional>
#include <string>

#include "core/EGameState.h"
#include "core/EventParam.h"
#include "core/Singleton.h"

namespace SUIFW {

class BaseUIForm;
class UIManager;

class UI_Diplomats : public Singleton<UI_Diplomats> {
public:
  // What the registry needs from systems that land later; each has a harmless default.
  struct Hooks {
    // The root's "first main page not shown yet" flag (GL_Game::_isStartGame, connected by the
    // root); read and cleared. Default: a flag of the registry's own, for runs without the root.
    std::function<bool&()> startGameFlag;
    // Asks the guide to start a guide of trigger type UIMain; `onFinished` runs when it ends.
    // True when a guide started. Default: no guide.
    std::function<bool(std::function<void()> onFinished)> triggerMainGuide;
    // The anti-debugging device check run on entering the main state. Default: nothing.
    std::function<void()> antiDebugCheck;
    // The loading form's progress bar (UI_IF_Loading::ShowSlider). Default: nothing.
    std::function<void(BaseUIForm& loading, bool isSlider, bool isLogin, const std::string& loginStr)> loadingSlider;
  };

  UI_Diplomats();
  ~UI_Diplomats();

  // Boot step: UIManager::Init, UIMaskMgr::Init, the game-state listener and the script verbs.
  // Later calls do nothing. Throws BuildError when the forms configuration is missing or bad.
  void Init();
  bool IsInitialized() const { return _initialized; }
  // The last game state the listener heard (None before any).
  EGameState LastStateHeard() const { return _lastState; }

  // [SECTION] Forms by name

  void ShowUI(const std::string& path, const std::any& initdata = {});
  void CloseUI(const std::string& path);
  void CloseAllUI();
  void CloseAllNormalUI();
  void CloseAllUIContainFix();
  UIManager& GetUIManager();
  // Closes the guide form when it is loaded and shown.
  void CloseGuide();
  // Forwards to the loading form's progress bar when that form is loaded.
  void LoadingShowSlider(bool isSlider, bool isLogin, const std::string& loginStr);
  // The main-page guide sequence (see Hooks::triggerMainGuide).
  void MainPageEventSort1();
  void MainPageEventSort2();
  void MainPage() {}
  void RefreshUI(const std::string&) {}
  void RefreshGame() {}

  // [SECTION] Hooks

  Hooks& GetHooks() { return _hooks; }

private:
  void DoGameState(EventParamPtr param);
  static void RegisterScriptVerbs();

  // Kept as the game's records have them; nothing reads them.
  [[maybe_unused]] bool _showPig = false;
  [[maybe_unused]] bool _isMainPageOver = false;
  bool _initialized = false;
  bool _isStartGame = true;  // the default hook's flag (no game root)
  EGameState _lastState = EGameState::None;
  Hooks _hooks;
};

}  // namespace SUIFW

/*
 * Opens and closes forms by name through UIManager and switches screens when a game state event
 * arrives. Init prepares the managers, then subscribes DoGameState, which picks the form for the
 * state and, for the main page, runs one of two guide sequences. Calls into other systems go
 * through the hooks, and the script verbs use the same entry points as game code.
 */
#include "SUIFW/UI_Diplomats.h"

#include "SUIFW/BaseUIForm.h"
#include "SUIFW/SysDefine.h"
#include "SUIFW/UIMaskMgr.h"
#include "SUIFW/UIManager.h"
#include "SUIFW/UI_HintMessage.h"
#include "config/DDebug.h"
#include "core/GL_GameEvent.h"
#include "platform/base/Cat.h"
#include "platform/driver/TestDriver.h"
#include "save/GL_CoreData.h"

namespace SUIFW {

UI_Diplomats::UI_Diplomats() {
  _showPig = true;
  // DoGameState and the guide sequences call these two hooks without testing them, so they need a
  // default here; the other hooks may stay empty. The explicit bool& return matters: by value,
  // clearing the flag would only change a copy.
  _hooks.startGameFlag = [this]() -> bool& { return _isStartGame; };
  _hooks.triggerMainGuide = [](std::function<void()>) { return false; };
}

UI_Diplomats::~UI_Diplomats() {
  // The bus is made in Init, after this, so the shutdown (newest first) has ended it already.
  if (GL_GameEvent* bus = GL_GameEvent::Current())
    bus->UnregisterEvent(EEventID::GameState, EventCallBack(this, &UI_Diplomats::DoGameState));
}

void UI_Diplomats::Init() {
  if (_initialized) return;
  _initialized = true;
  // The managers come before the listener, so a state event cannot ask for a form before they are
  // set up.
  UIManager::GetInstance().Init();
  UIMaskMgr::GetInstance().Init();
  GL_GameEvent::instance().RegisterEvent(EEventID::GameState, EventCallBack(this, &UI_Diplomats::DoGameState));
  RegisterScriptVerbs();
}

// [SECTION] Forms by name

void UI_Diplomats::ShowUI(const std::string& path, const std::any& initdata) {
  UIManager::GetInstance().ShowUIForms(path, initdata);
}

void UI_Diplomats::CloseUI(const std::string& path) { UIManager::GetInstance().CloseUIForms(path); }

void UI_Diplomats::CloseAllUI() { UIManager::GetInstance().CloseAllUI(); }

void UI_Diplomats::CloseAllNormalUI() { UIManager::GetInstance().CloseAllUI_NormalForms(); }

void UI_Diplomats::CloseAllUIContainFix() { UIManager::GetInstance().CloseAllUIContainFix(); }

UIManager& UI_Diplomats::GetUIManager() { return UIManager::GetInstance(); }

void UI_Diplomats::CloseGuide() {
  UIManager& manager = UIManager::GetInstance();
  BaseUIForm* guide = manager.GetUI(SysDefine::UI_Path_Guide);
  if (guide && guide->UIName() == SysDefine::UI_Path_Guide && manager.IsShow(SysDefine::UI_Path_Guide))
    manager.CloseUIForms(SysDefine::UI_Path_Guide);
}

void UI_Diplomats::LoadingShowSlider(bool isSlider, bool isLogin, const std::string& loginStr) {
  BaseUIForm* loading = UIManager::GetInstance().GetUI(SysDefine::UI_Path_Loading);
  // Without the loading form or the hook the call is dropped silently.
  if (loading && _hooks.loadingSlider) _hooks.loadingSlider(*loading, isSlider, isLogin, loginStr);
}

// [SECTION] Game states

void UI_Diplomats::DoGameState(EventParamPtr param) {
  // A null parameter or one of another type gives null here and is ignored, leaving _lastState as
  // it was.
  auto state = std::dynamic_pointer_cast<EventParam<EGameState>>(param);
  if (!state) return;
  _lastState = state->_param();
  switch (_lastState) {
    case EGameState::None:
    case EGameState::GameMain: {
      // Must come before ShowUI, or the main form would be closed right after it opened.
      CloseAllUI();
      if (_hooks.antiDebugCheck) _hooks.antiDebugCheck();
      ShowUI(SysDefine::UI_Path_Main);
      // A reference into whatever the hook exposes, so the assignment below reaches the owner's
      // flag. The first entry finds it true and runs MainPageEventSort1; later entries run
      // MainPageEventSort2 until the owner sets it again.
      bool& isStartGame = _hooks.startGameFlag();
      if (isStartGame) {
        MainPageEventSort1();
        isStartGame = false;
      } else {
        MainPageEventSort2();
      }
      break;
    }
    // Loading and Splash open over whatever is showing, since nothing is closed here first.
    case EGameState::Loading: ShowUI(SysDefine::UI_Path_Loading); break;
    case EGameState::Splash: ShowUI(SysDefine::UI_Path_Splash); break;
    default: break;
  }
}

void UI_Diplomats::MainPageEventSort1() {
  // The guide calls this again when it ends, to start the next one.
  if (_hooks.triggerMainGuide([this] { MainPageEventSort1(); })) {
    DDebug::Log("MainPageSort 新手引导-主页");
    return;
  }
  GL_CoreData& core = GL_CoreData::instance();
  if (core._isFirstGame) core._isFirstGame = false;
}

void UI_Diplomats::MainPageEventSort2() {
  // Chains guides in the same way but leaves _isFirstGame alone.
  if (_hooks.triggerMainGuide([this] { MainPageEventSort2(); })) DDebug::Log("MainPageSort 新手引导-进入关卡引导");
}

// [SECTION] Script verbs

void UI_Diplomats::RegisterScriptVerbs() {
  using platform::Error;
  using platform::Result;
  using platform::ScriptCommand;
  using platform::TestScript;
  TestScript::RegisterVerb("show", {1, "show FORM", [](const ScriptCommand& c) -> Result<void> {
                                      UI_Diplomats::instance().ShowUI(c.args[0]);
                                      BaseUIForm* form = UIManager::GetInstance().GetUI(c.args[0]);
                                      // Showing returns no result, so the outcome is read back
                                      // from the manager: no form at all and a form that stayed
                                      // hidden give different errors.
                                      if (!form)
                                        return Error{platform::Cat("no form '", c.args[0], "' in ",
                                                                   SysDefine::SYS_PATH_UIFORMS_CONFIG_INFO,
                                                                   " (or its template does not load)")};
                                      if (!form->IsShow()) return Error{platform::Cat("form '", c.args[0], "' did not show")};
                                      return {};
                                    }});
  TestScript::RegisterVerb("close", {1, "close FORM", [](const ScriptCommand& c) -> Result<void> {
                                       // Checked before closing so that a mistyped name fails the
                                       // script; a form that is loaded but already hidden still
                                       // reports success.
                                       if (!UIManager::GetInstance().GetUI(c.args[0]))
                                         return Error{platform::Cat("form '", c.args[0], "' was never shown")};
                                       UI_Diplomats::instance().CloseUI(c.args[0]);
                                       return {};
                                     }});
  TestScript::RegisterVerb("toast", {1, "toast TEXT",
                                     [](const ScriptCommand& c) -> Result<void> {
                                       UI_HintMessage::_().ShowMessage(c.args[0]);
                                       return {};
                                     },
                                     true});
}

}  // namespace SUIFW

#pragma once
// The form manager: loads each form's template on first use (paths from the forms configuration
// "SUIFW/Json/UIFormsConfigInfo"), places it under the layer node of its type, keeps every loaded
// form for the whole run, and shows and closes forms by name in their show mode:
//   Normal         shown beside the others; showing it again redisplays it only if it asks to
//   ReverseChange  a stack: the form below hides, and comes back when the top one closes (closing
//                  any reverse-change form closes the top of that stack)
//   HideOther      every other shown form hides until this one closes
// Every form opened in Normal or ReverseChange mode is also on the all-forms stack, whose top
// is told when it becomes the top (ContactFreeze) and when it is covered (UiFreeze). After every
// show and close the mask and the pop-ups get their sorting orders again; after every close of a
// loaded form the guide hook runs.
//
//   UIManager::GetInstance().ShowUIForms("Fail", std::vector<std::any>{reward});
//
// Game code goes through UI_Diplomats, which forwards here.

#include <any>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "SUIFW/BaseUIForm.h"
#include "config/ConfigManagerByJson.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace SUIFW {

class UIManager : public platform::Component {
public:
  // The manager, made on first call on a new object "UIManager".
  static UIManager& GetInstance();
  // The manager if one exists (null before GetInstance).
  static UIManager* Current();

  // Finds the canvas scene (building the canvas template "SUIFW/Prefab/Canvas" when the scene holds no
  // object tagged "TagCanvas"), moves this object under "_ScriptMgr", keeps the canvas and the UI
  // camera across scene loads and reads the forms configuration. Throws BuildError when that
  // configuration is missing or malformed.
  void Init();
  bool IsInitialized() const { return _initialized; }

  // [SECTION] Showing and closing

  // Shows the named form; `initData` (when it holds a value) reaches its InitData first.
  void ShowUIForms(const std::string& uiFormName, const std::any& initData = {});
  // Closes the named form in its show mode; a name never loaded does nothing.
  void CloseUIForms(const std::string& uiFormName);
  // Closes every loaded form whose layer is not Fixed.
  void CloseAllUI();
  // Closes every loaded form of the Normal layer.
  void CloseAllUI_NormalForms();
  // Closes every loaded form.
  void CloseAllUIContainFix();
  // Calls the same operation on every loaded form.
  void RefreshLanguage();
  void RefreshUIColor();

  // [SECTION] Lookups

  // True when the forms configuration lists `name` (it can be shown).
  bool IsListed(const std::string& name) const;
  // The loaded form of that name, or null (also for an empty name).
  BaseUIForm* GetUI(const std::string& name) const;
  BaseUIForm* GetUIFormsFormALLDis(const std::string& name) const { return GetUI(name); }
  // The loaded form of that name as T, or null.
  template <class T>
  T* GetUI(const std::string& name) const {
    return dynamic_cast<T*>(GetUI(name));
  }
  // The main screen and the top bar, once loaded and when they are of their classes (UI_IF_Main,
  // UI_IF_MainUp); null otherwise.
  BaseUIForm* GetMain() const;
  BaseUIForm* GetMainUp() const;
  // True when the name is shown in Normal or HideOther mode.
  bool IsShow(const std::string& name) const;
  // True when a shown form of the PopUp layer is active (the top bar "MainUp" ignored if asked).
  bool IsShowPopup(bool isIgnoreMainUp) const;
  // True when `form` is the active loaded form with the highest sorting order (the developer
  // panel not counted; the first found wins a tie).
  bool IsTopUi(const BaseUIForm* form) const;
  // The active loaded pop-up with the highest sorting order above 0, `exclude` not counted.
  BaseUIForm* GetTopPopUpUi(const BaseUIForm* exclude) const;
  // The shown pop-up (active or not, `self` included) with the highest sorting order above 0.
  BaseUIForm* GetTopUiNoExceptSelf(const BaseUIForm* self) const;
  // The first form under "PopUp", from the bottom, that is not `own`, is Opened and wants a
  // visible mask (Dark or Light); null when none.
  BaseUIForm* ReturnPopRootLastActiveUI(const BaseUIForm* own) const;
  // Sorting orders of every shown, active pop-up.
  void RefreshCanvas();

  // [SECTION] Counts and stacks (for the developer panel and tests)

  size_t ShowALLUIFormCount() const { return _allUIFormsDic.size(); }
  size_t ShowCurrentUIFormsCount() const { return _currentShowUIFormsDic.size(); }
  size_t ShowCurrentStackUIFormsCount() const { return _currentUIFormsStack.size(); }
  // The reverse-change stack and the all-forms stack, bottom first.
  const std::vector<BaseUIForm*>& ReverseChangeStack() const { return _currentUIFormsStack; }
  const std::vector<BaseUIForm*>& AllFormsStack() const { return _currentAllUIFormsStack; }

  // [SECTION] Scene

  platform::GameObject* UiCamera() const { return _uiCamera.Get(); }
  platform::GameObject* TraCanvasTransfrom() const { return _canvasTrans.Get(); }
  // The node forms of `type` are placed under.
  platform::GameObject* LayerNode(UIFormType type) const;

  // [SECTION] Guide hook

  // Called with the name after every close of a loaded form (the guide checks its steps there).
  // Nothing until the guide sets it.
  static void SetGuideCloseHook(std::function<void(const std::string&)> hook);

  void OnDestroy() override;

private:
  using FormList = std::vector<std::pair<std::string, BaseUIForm*>>;

  static BaseUIForm* Find(const FormList& list, const std::string& name);
  static void Remove(FormList& list, const std::string& name);
  static std::function<void(const std::string&)>& GuideCloseHook();

  BaseUIForm* LoadFormsToAllUIFormsCatch(const std::string& uiFormName);
  BaseUIForm* LoadUIForm(const std::string& uiFormName);
  // Show modes.
  void LoadUIToCurrentCache(const std::string& uiFormName);
  void PushUIFormToStack(const std::string& uiFormName);
  void EnterUIFormsAndHideOther(const std::string& uiFormName);
  // Close modes.
  void ExitUIForms(const std::string& uiFormName);
  void PopUIFroms();
  void ExitUIFormsAndDisplayOther(const std::string& uiFormName);
  // The top-bar rule when a form that opened it closes.
  void KeepOrCloseMainUp();
  // The all-forms stack.
  void PushAllStack(BaseUIForm* form);
  void OnExitUiForm(BaseUIForm* form);
  void RefreshAfterChange();

  static inline platform::Weak<UIManager> _Instance;
  ConfigManagerByJson::Settings _formsPathsDic;
  FormList _allUIFormsDic;            // in load order
  FormList _currentShowUIFormsDic;    // in the order they were added
  std::vector<BaseUIForm*> _currentUIFormsStack;
  std::vector<BaseUIForm*> _currentAllUIFormsStack;
  platform::Weak<platform::GameObject> _canvasTrans;
  platform::Weak<platform::GameObject> _normalTrans;
  platform::Weak<platform::GameObject> _fixedTrans;
  platform::Weak<platform::GameObject> _popUpTrans;
  platform::Weak<platform::GameObject> _topsideTrans;
  platform::Weak<platform::GameObject> _uiScriptsTrans;
  platform::Weak<platform::GameObject> _uiCamera;
  bool _initialized = false;
};

}  // namespace SUIFW

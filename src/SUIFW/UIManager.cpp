/*
 * Loads UI forms on demand and shows or closes them by name in the show mode each form asks for.
 * Init has to run first, because loading needs the canvas and the table of template paths it
 * collects. A show takes the form from the loaded list or clones its template, then enters it in
 * the shown list or on the reverse-change stack; a close takes it out again and brings back what
 * it had hidden. Both end by handing out sorting orders anew. The lists hold plain pointers to
 * components on scene objects, so leaving a list never destroys a form.
 */
#include "SUIFW/UIManager.h"

#include <algorithm>

#include "config/ConfigManagerByJson.h"
#include "config/LanguageMgr.h"
#include "SUIFW/FormComponents.h"
#include "SUIFW/SysDefine.h"
#include "SUIFW/UIMaskMgr.h"
#include "media/GL_LoadAssetMgr.h"
#include "platform/base/Log.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Theme.h"

namespace SUIFW {

using platform::GameObject;
using platform::Log;

// [SECTION] Instance and set-up

UIManager& UIManager::GetInstance() {
  // OnDestroy empties the handle, so a call after that builds a new manager whose path table and
  // lists stay empty until Init runs on it.
  if (UIManager* m = _Instance.Get()) return *m;
  GameObject* obj = GameObject::Create("UIManager");
  UIManager* m = obj->AddComponent<UIManager>();
  _Instance = platform::Weak<UIManager>(m);
  return *m;
}

UIManager* UIManager::Current() { return _Instance.Get(); }

void UIManager::OnDestroy() {
  // Only the registered instance clears the handle; a second manager going away must not
  // unregister the live one.
  if (_Instance.Get() == this) _Instance.Reset();
}

void UIManager::Init() {
  _formsPathsDic.Clear();
  _allUIFormsDic.clear();
  _currentShowUIFormsDic.clear();
  _currentUIFormsStack.clear();
  _currentAllUIFormsStack.clear();

  // The forms are drawn in the game's one look, and their templates name game component types.
  platform::Theme::Load();
  GL_LoadAssetMgr::instance().Init();
  FormComponents::Register();

  GameObject* canvas = GameObject::FindWithTag(SysDefine::SYS_TAG_CANVAS);
  if (!canvas) {
    if (GameObject* proto = GL_LoadAssetMgr::instance().Load<GameObject>(SysDefine::SYS_PATH_CANVAS_TEMPLATE))
      canvas = GameObject::Instantiate(*proto);
  }
  // A missing canvas does not stop the set-up: the rest of Init still runs, and LoadUIForm then
  // refuses every form because _canvasTrans is empty.
  if (!canvas) Log::Error("~~~UIManager: no object tagged TagCanvas and no canvas template SUIFW/Prefab/Canvas; forms cannot show");
  _canvasTrans = platform::Weak<GameObject>(canvas);
  _uiCamera = platform::Weak<GameObject>(GameObject::FindWithTag(SysDefine::SYS_TAG_UICAMERA));

  if (canvas) {
    // A node that is not found leaves its handle null; LoadUIForm then skips the SetParent and the
    // form stays where Instantiate put it.
    _normalTrans = platform::Weak<GameObject>(canvas->FindDeep(SysDefine::SYS_NORMAL_NODE));
    _fixedTrans = platform::Weak<GameObject>(canvas->FindDeep(SysDefine::SYS_FIXED_NODE));
    _popUpTrans = platform::Weak<GameObject>(canvas->FindDeep(SysDefine::SYS_POPUP_NODE));
    _topsideTrans = platform::Weak<GameObject>(canvas->FindDeep(SysDefine::SYS_TOPSIDE_NODE));
    _uiScriptsTrans = platform::Weak<GameObject>(canvas->FindDeep(SysDefine::SYS_SCRIPTMANAGER_NODE));
    if (GameObject* scripts = _uiScriptsTrans.Get()) GetGameObject()->SetParent(scripts);
    platform::SceneManager::DontDestroyOnLoad(canvas);
    // A root canvas fills the screen wherever it is placed, so this moves nothing on screen.
    canvas->Rect().SetAnchoredPosition({0, 20});
  }
  if (GameObject* camera = _uiCamera.Get()) platform::SceneManager::DontDestroyOnLoad(camera);

  // The object is not used by name: AppSetting() is static and hands out what building it has
  // read, so these two lines must keep their order.
  ConfigManagerByJson config(SysDefine::SYS_PATH_UIFORMS_CONFIG_INFO);
  _formsPathsDic = ConfigManagerByJson::AppSetting();
  // A new language reaches every loaded form, shown or not.
  LanguageMgr::SetFormsRefresh([] {
    // Looks the manager up at call time instead of capturing `this`, so a language change after
    // the manager is destroyed does nothing.
    if (UIManager* manager = Current()) manager->RefreshLanguage();
  });
  // Set last, so a first Init that throws on the configuration leaves IsInitialized false.
  _initialized = true;
}

GameObject* UIManager::LayerNode(UIFormType type) const {
  switch (type) {
    case UIFormType::Normal: return _normalTrans.Get();
    case UIFormType::Fixed: return _fixedTrans.Get();
    case UIFormType::PopUp: return _popUpTrans.Get();
    case UIFormType::Topside: return _topsideTrans.Get();
  }
  // Reached only for a number outside the enum. Callers get null here just as for a node the
  // canvas does not have.
  return nullptr;
}

std::function<void(const std::string&)>& UIManager::GuideCloseHook() {
  // A function-local static exists from first use, so the hook can be set before any manager is
  // made and stays set when a manager is destroyed.
  static std::function<void(const std::string&)> hook;
  return hook;
}

void UIManager::SetGuideCloseHook(std::function<void(const std::string&)> hook) { GuideCloseHook() = std::move(hook); }

// [SECTION] Form lists

BaseUIForm* UIManager::Find(const FormList& list, const std::string& name) {
  for (const auto& [key, form] : list)
    if (key == name) return form;
  return nullptr;
}

void UIManager::Remove(FormList& list, const std::string& name) {
  // The remaining entries keep their order, which KeepOrCloseMainUp relies on as the order of
  // opening.
  std::erase_if(list, [&](const auto& entry) { return entry.first == name; });
}

// [SECTION] Loading

BaseUIForm* UIManager::LoadFormsToAllUIFormsCatch(const std::string& uiFormName) {
  if (BaseUIForm* form = Find(_allUIFormsDic, uiFormName)) return form;
  return LoadUIForm(uiFormName);
}

BaseUIForm* UIManager::LoadUIForm(const std::string& uiFormName) {
  GameObject* clone = nullptr;
  // An unlisted name and a template that does not load both leave `clone` null and share the error
  // below with a missing canvas. Nothing is recorded on failure, so the next request for the name
  // tries again.
  if (const std::string* path = _formsPathsDic.Find(uiFormName))
    if (GameObject* proto = GL_LoadAssetMgr::instance().Load<GameObject>(*path))
      clone = GameObject::Instantiate(*proto);
  if (!_canvasTrans || !clone) {
    Log::Error(platform::Cat("_TraCanvasTransfrom==null Or goCloneUIPrefabs==null!! ,Plese Check!, 参数uiFormName=",
                             uiFormName));
    Log::Error(platform::Cat("出现不可以预估的错误，请检查，参数 uiFormName=", uiFormName));
    if (clone) GameObject::Destroy(clone);
    return nullptr;
  }
  BaseUIForm* form = clone->GetComponent<BaseUIForm>();
  if (!form) {
    Log::Error(platform::Cat("baseUiForm==null! ,请先确认窗体预设对象上是否加载了baseUIForm的子类脚本！ 参数 uiFormName=",
                             uiFormName));
    GameObject::Destroy(clone);
    return nullptr;
  }
  // Runs before the type is read, so the layer is chosen from the values the form holds after its
  // set-up.
  form->EnsureInit();
  if (GameObject* layer = LayerNode(form->CurrentUIType().UIForms_Type)) clone->SetParent(layer);
  // Loading alone shows nothing; the form stays inactive until a show mode calls Display.
  clone->SetActive(false);
  _allUIFormsDic.emplace_back(uiFormName, form);
  return form;
}

// [SECTION] Showing

void UIManager::ShowUIForms(const std::string& uiFormName, const std::any& initData) {
  if (uiFormName.empty()) return;
  BaseUIForm* form = LoadFormsToAllUIFormsCatch(uiFormName);
  if (!form) return;
  if (initData.has_value()) form->InitData(initData);
  // Empties the stack before the form is placed, without hiding or telling the forms on it. With
  // [A, B] on the stack, a reverse-change C ends up alone as [C], and closing C redisplays
  // nothing.
  if (form->CurrentUIType().IsClearStack) _currentUIFormsStack.clear();
  switch (form->CurrentUIType().UIForms_ShowMode) {
    case UIFormShowMode::Normal: LoadUIToCurrentCache(uiFormName); break;
    case UIFormShowMode::ReverseChange: PushUIFormToStack(uiFormName); break;
    case UIFormShowMode::HideOther: EnterUIFormsAndHideOther(uiFormName); break;
  }
  RefreshAfterChange();
}

void UIManager::LoadUIToCurrentCache(const std::string& uiFormName) {
  // Returning here keeps a name from being listed twice and leaves the all-forms stack as it is.
  if (BaseUIForm* shown = Find(_currentShowUIFormsDic, uiFormName)) {
    if (shown->IsNeedRefresh()) shown->Redisplay();
    return;
  }
  BaseUIForm* form = Find(_allUIFormsDic, uiFormName);
  if (!form) return;
  PushAllStack(form);
  _currentShowUIFormsDic.emplace_back(uiFormName, form);
  form->Display(false);
}

void UIManager::PushUIFormToStack(const std::string& uiFormName) {
  // The form below is frozen but keeps its place: pushing B on [A] gives [A, B], and PopUIFroms
  // later redisplays A.
  if (!_currentUIFormsStack.empty()) _currentUIFormsStack.back()->Freeze();
  BaseUIForm* form = Find(_allUIFormsDic, uiFormName);
  if (!form) {
    Log::Error(platform::Cat("baseUIForm==null,Please Check, 参数 uiFormName=", uiFormName));
    return;
  }
  PushAllStack(form);
  // Display comes before push_back, so while the form's own code runs, the stack still ends with
  // the form below it.
  form->Display(false);
  _currentUIFormsStack.push_back(form);
}

void UIManager::EnterUIFormsAndHideOther(const std::string& uiFormName) {
  if (BaseUIForm* shown = Find(_currentShowUIFormsDic, uiFormName)) {
    shown->Display(false);
    // Taken out before the copy below, so the loop does not hide the form being shown; adding it
    // again makes it the newest entry.
    Remove(_currentShowUIFormsDic, uiFormName);
  }
  // Copies: a form's Hiding may close the top bar, which changes the shown forms.
  FormList shown = _currentShowUIFormsDic;
  // The hidden forms stay in their lists, which is how ExitUIFormsAndDisplayOther knows what to
  // bring back. IsShow(name) therefore remains true for them, while the form's own IsShow is what
  // the pop-up lookups ask.
  for (auto& [name, other] : shown) other->Hiding();
  std::vector<BaseUIForm*> stack = _currentUIFormsStack;
  for (BaseUIForm* other : stack) other->Hiding();
  BaseUIForm* form = Find(_allUIFormsDic, uiFormName);
  if (!form) return;
  _currentShowUIFormsDic.emplace_back(uiFormName, form);
  form->Display(false);
}

void UIManager::PushAllStack(BaseUIForm* form) {
  // The old top is told it is covered before the new one is told it is on top, and the stack grows
  // only after both calls.
  if (!_currentAllUIFormsStack.empty()) _currentAllUIFormsStack.back()->UiFreeze();
  form->ContactFreeze();
  _currentAllUIFormsStack.push_back(form);
}

// [SECTION] Closing

void UIManager::CloseUIForms(const std::string& uiFormName) {
  if (uiFormName.empty()) return;
  // Searches the loaded forms, not the shown ones, so closing a loaded form that is not up still
  // refreshes the sorting orders and runs the hook.
  BaseUIForm* form = Find(_allUIFormsDic, uiFormName);
  if (!form) return;
  switch (form->CurrentUIType().UIForms_ShowMode) {
    case UIFormShowMode::Normal: ExitUIForms(uiFormName); break;
    case UIFormShowMode::ReverseChange: PopUIFroms(); break;
    case UIFormShowMode::HideOther: ExitUIFormsAndDisplayOther(uiFormName); break;
  }
  RefreshAfterChange();
  // Last, so the hook finds the lists, stacks and sorting orders as the close left them.
  if (auto& hook = GuideCloseHook()) hook(uiFormName);
}

void UIManager::ExitUIForms(const std::string& uiFormName) {
  BaseUIForm* form = Find(_currentShowUIFormsDic, uiFormName);
  // A form that is not shown must stop here, or OnExitUiForm would unwind the all-forms stack
  // looking for it.
  if (!form) return;
  form->Hiding();
  // Removed before the top-bar check, or KeepOrCloseMainUp would count the closing form as one
  // that still wants the bar.
  Remove(_currentShowUIFormsDic, uiFormName);
  if (form->_isOpenMainUp) KeepOrCloseMainUp();
  OnExitUiForm(form);
}

void UIManager::KeepOrCloseMainUp() {
  UIMaskMgr& mask = UIMaskMgr::GetInstance();
  // Newest first: the most recent form that still wants the bar keeps it; pop-ups opened after
  // it are lifted right above the mask on the way.
  FormList shown = _currentShowUIFormsDic;
  // With [Main, MainUp, P] left, where Main wants the bar and P is a pop-up that does not, P is
  // lifted to just above the mask, MainUp is skipped, and Main ends the walk with the bar still
  // open. If no form wants it, the loop runs out and the bar closes.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    BaseUIForm* other = it->second;
    if (it->first == SysDefine::UI_Path_MainUp) continue;
    if (other->_isOpenMainUp) return;
    if (other->CurrentUIType().UIForms_Type == UIFormType::PopUp)
      other->GetGameObject()->SetSiblingIndex(mask.GetSiblingIndex() + 1);
  }
  // Takes the full public route, so the bar leaves by its own show mode and the hook runs for it
  // too. If the bar was never loaded, the call returns at once.
  CloseUIForms(SysDefine::UI_Path_MainUp);
}

void UIManager::PopUIFroms() {
  // Cuts the stack down to its top: [A, B, C] becomes [C], so the pop below leaves it empty and
  // neither A nor B is redisplayed. A single entry needs no cut, hence the 2.
  if (_currentUIFormsStack.size() >= 2 && _currentUIFormsStack.back()->CurrentUIType().IsClearStackOnHide) {
    BaseUIForm* top = _currentUIFormsStack.back();
    _currentUIFormsStack.assign(1, top);
  }
  if (_currentUIFormsStack.empty()) return;
  BaseUIForm* top = _currentUIFormsStack.back();
  // Popped before Hiding, so code run by the closing form already sees the stack without it.
  _currentUIFormsStack.pop_back();
  top->Hiding();
  if (!_currentUIFormsStack.empty()) _currentUIFormsStack.back()->Redisplay();
  OnExitUiForm(top);
}

void UIManager::ExitUIFormsAndDisplayOther(const std::string& uiFormName) {
  // Without this check, closing a form that is not up would redisplay all the others.
  if (!Find(_currentShowUIFormsDic, uiFormName)) return;
  ExitUIForms(uiFormName);
  // Copied after the exit, so the closed form is not among those redisplayed.
  FormList shown = _currentShowUIFormsDic;
  for (auto& [name, other] : shown) other->Redisplay();
  std::vector<BaseUIForm*> stack = _currentUIFormsStack;
  for (BaseUIForm* other : stack) other->Redisplay();
}

// Unwinds down to and including `form`: closing B in [A, B, C] leaves [A], and A is told it is the
// top again.
void UIManager::OnExitUiForm(BaseUIForm* form) {
  auto& stack = _currentAllUIFormsStack;
  while (!stack.empty() && stack.back() != form) stack.pop_back();
  if (!stack.empty()) stack.pop_back();
  if (!stack.empty()) stack.back()->ContactFreeze();
}

void UIManager::CloseAllUI() {
  // A copy, because each close runs form code and the guide hook, which may load a form and grow
  // the list.
  FormList all = _allUIFormsDic;
  for (auto& [name, form] : all)
    if (form->CurrentUIType().UIForms_Type != UIFormType::Fixed) CloseUIForms(name);
}

void UIManager::CloseAllUI_NormalForms() {
  FormList all = _allUIFormsDic;
  for (auto& [name, form] : all)
    if (form->CurrentUIType().UIForms_Type == UIFormType::Normal) CloseUIForms(name);
}

void UIManager::CloseAllUIContainFix() {
  FormList all = _allUIFormsDic;
  for (auto& [name, form] : all) CloseUIForms(name);
}

void UIManager::RefreshLanguage() {
  // Walks the live list, so a form's RefreshLanguage must not load another form: the list could
  // reallocate under the loop. The same holds for RefreshUIColor.
  for (auto& [name, form] : _allUIFormsDic) form->RefreshLanguage();
}

void UIManager::RefreshUIColor() {
  for (auto& [name, form] : _allUIFormsDic) form->RefreshUIColor();
}

void UIManager::RefreshAfterChange() {
  // The mask's order is computed from its place among its siblings, so this has to come after the
  // show or close has moved things.
  UIMaskMgr::GetInstance().RefreshCanvas();
  RefreshCanvas();
}

// [SECTION] Lookups

BaseUIForm* UIManager::GetUI(const std::string& name) const {
  if (name.empty()) return nullptr;
  return Find(_allUIFormsDic, name);
}

// A form's class is named after it (UI_IF_Main), so its name tells the class whatever the configuration maps.
BaseUIForm* UIManager::GetMain() const {
  BaseUIForm* form = GetUI(SysDefine::UI_Path_Main);
  return form && form->UIName() == SysDefine::UI_Path_Main ? form : nullptr;
}

bool UIManager::IsListed(const std::string& name) const { return _formsPathsDic.Find(name) != nullptr; }

BaseUIForm* UIManager::GetMainUp() const {
  BaseUIForm* form = GetUI(SysDefine::UI_Path_MainUp);
  return form && form->UIName() == SysDefine::UI_Path_MainUp ? form : nullptr;
}

bool UIManager::IsShow(const std::string& name) const { return Find(_currentShowUIFormsDic, name) != nullptr; }

namespace {

int OrderOf(const BaseUIForm* form) {
  platform::Canvas* canvas = form->FormCanvas();
  // A form without a canvas counts as 0: it can still win in IsTopUi, which starts from -2, but
  // not in the pop-up searches, which need more than 0.
  return canvas ? canvas->SortingOrder() : 0;
}

bool IsPopUp(const BaseUIForm* form) { return form->CurrentUIType().UIForms_Type == UIFormType::PopUp; }

}  // namespace

bool UIManager::IsShowPopup(bool isIgnoreMainUp) const {
  for (const auto& [name, form] : _currentShowUIFormsDic) {
    // Being listed is not enough, since a form hidden by a HideOther form keeps its entry.
    if (!IsPopUp(form) || !form->IsShow()) continue;
    if (isIgnoreMainUp && form->UIName() == SysDefine::UI_Path_MainUp) continue;
    return true;
  }
  return false;
}

bool UIManager::IsTopUi(const BaseUIForm* form) const {
  const BaseUIForm* top = nullptr;
  int best = -2;
  for (const auto& [name, other] : _allUIFormsDic) {
    if (!other->IsShow() || other->UIName() == SysDefine::UI_Path_GM) continue;
    // The strict comparison keeps the earlier loaded form on a tie: orders 0, 500, 500 pick the
    // second form.
    if (OrderOf(other) > best) {
      best = OrderOf(other);
      top = other;
    }
  }
  return top && top == form;
}

BaseUIForm* UIManager::GetTopPopUpUi(const BaseUIForm* exclude) const {
  BaseUIForm* top = nullptr;
  int best = 0;
  // Goes through the loaded forms, so pop-ups opened in ReverseChange mode, which are not in the
  // shown list, count as well.
  for (const auto& [name, form] : _allUIFormsDic) {
    if (form == exclude || !IsPopUp(form) || !form->IsShow()) continue;
    if (OrderOf(form) > best) {
      best = OrderOf(form);
      top = form;
    }
  }
  return top;
}

BaseUIForm* UIManager::GetTopUiNoExceptSelf(const BaseUIForm*) const {
  BaseUIForm* top = nullptr;
  int best = 0;
  // Only the shown list is searched, so reverse-change pop-ups are left out, and a listed form can
  // win while it is hidden.
  for (const auto& [name, form] : _currentShowUIFormsDic) {
    if (!IsPopUp(form)) continue;
    if (OrderOf(form) > best) {
      best = OrderOf(form);
      top = form;
    }
  }
  return top;
}

BaseUIForm* UIManager::ReturnPopRootLastActiveUI(const BaseUIForm* own) const {
  GameObject* popUp = _popUpTrans.Get();
  if (!popUp) return nullptr;
  for (size_t i = 0; i < popUp->ChildCount(); ++i) {
    BaseUIForm* form = popUp->Child(i)->GetComponent<BaseUIForm>();
    // The layer can hold children that are not forms, such as the mask panel; the null check
    // passes over them.
    if (!form || form == own || form->UiBaseState() != UIBaseState::Opened) continue;
    UIFormLucenyType mask = form->CurrentUIType().UIForm_LucencyType;
    if (mask == UIFormLucenyType::Lucency || mask == UIFormLucenyType::Pentrate) continue;
    return form;
  }
  return nullptr;
}

void UIManager::RefreshCanvas() {
  // Hidden pop-ups are skipped and get their order at the first refresh after they are active
  // again.
  FormList shown = _currentShowUIFormsDic;
  for (auto& [name, form] : shown)
    if (form->IsShow() && IsPopUp(form)) form->RefreshCanvas();
}

}  // namespace SUIFW

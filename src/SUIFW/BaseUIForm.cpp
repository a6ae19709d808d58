/*
 * Takes a form through opening, opened, closing and closed, and keeps its canvases in drawing
 * order. Display runs the once-only set-up if needed, fills the form and plays its show clip;
 * Hiding cuts input first and deactivates the object when the hide clip reports its end. Without
 * an animator both finish within the same call. Awake and Display share the set-up through
 * EnsureInit, so whichever comes first does it. Callbacks that run later hold the form weakly and
 * do nothing once it is gone.
 */
#include "SUIFW/BaseUIForm.h"

#include "SUIFW/HostHelper.h"
#include "SUIFW/SysDefine.h"
#include "SUIFW/UIButtonEvents.h"
#include "SUIFW/UIMaskMgr.h"
#include "SUIFW/UIManager.h"
#include "SUIFW/UI_Animator.h"
#include "SUIFW/UI_Diplomats.h"
#include "core/GL_GameEvent.h"
#include "core/MethodExeTool.h"
#include "platform/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace SUIFW {

using platform::Canvas;
using platform::CanvasGroup;
using platform::GameObject;

namespace {

// The sorting refresh a form asks for when it starts opening, once its place has settled.
platform::Routine RefreshCanvasLater(platform::Weak<BaseUIForm> form) {
  // The sibling index is read after this wait, not when opening starts. The weak reference is
  // tested afterwards because the form may be destroyed meanwhile.
  co_await platform::WaitSeconds{0.02f};
  if (BaseUIForm* f = form.Get()) f->RefreshCanvas();
}

}  // namespace

// [SECTION] Settings and state

void BaseUIForm::SetUiBaseState(UIBaseState state) {
  _uiBaseState = state;
  // PoppedRefresh, Hiding and OnHide write the field directly, so of the state changes here only
  // the one in Display schedules a sort.
  if (state == UIBaseState::Opening) MethodExeTool::StartRoutine(RefreshCanvasLater(platform::Weak<BaseUIForm>(this)));
}

const std::string& BaseUIForm::UIName() const {
  // Worked out on the first call and kept, hence the mutable field behind a const method.
  if (_uiName.empty()) _uiName = HostHelper::GetUIName(*this);
  return _uiName;
}

// [SECTION] Operations a form may override

void BaseUIForm::Display(bool redisplay) {
  SetUiBaseState(UIBaseState::Opening);
  GL_GameEvent::instance().SendEvent(EEventID::UIOpen, MakeEventParam(this));
  SetCanvasGroup(true);
  // Must precede BeforeDisplay and Refresh, which may use nodes found in Init, and the mask step
  // below, which reads the form type Init sets.
  EnsureInit();
  BeforeDisplay();
  GetGameObject()->SetActive(true);

  float fadeTime = 0;
  if (UI_Animator* animator = Animator()) {
    // Shown again while hiding: the hide animation is stopped below and its completion dropped.
    if (auto pending = std::move(_onHideCall)) {
      // A moved-from std::function has an unspecified value, so it is emptied explicitly for
      // HasPendingHide to read false.
      _onHideCall = nullptr;
      pending();
    }
    GetGameObject()->SetActive(true);
    // Filled before the clip starts, so the animation already shows the new content.
    Refresh(redisplay);
    platform::Weak<BaseUIForm> self(this);
    animator->DoShowPlay(
        [self] {
          if (BaseUIForm* f = self.Get()) f->PoppedRefresh();
        },
        this);
    // The mask fades in over 80% of the show clip: a 0.5 s clip gives 0.4 s. With no animator the
    // time stays 0.
    fadeTime = 0.8f * animator->ShowLength();
  } else {
    Refresh(redisplay);
    PoppedRefresh();
  }

  if (_currentUIType.UIForms_Type == UIFormType::PopUp && UIName() != SysDefine::UI_Path_MainUp)
    UIMaskMgr::GetInstance().SetMaskWindow(GetGameObject(), fadeTime, _currentUIType.UIForm_LucencyType);
  if (_isOpenMainUp) UI_Diplomats::instance().ShowUI(SysDefine::UI_Path_MainUp);
}

void BaseUIForm::Hiding() {
  _uiBaseState = UIBaseState::Closeing;
  GL_GameEvent::instance().SendEvent(EEventID::UIClose, MakeEventParam(this));
  SetCanvasGroup(false);
  // An empty lambda is enough: it makes the std::function non-null, which is all HasPendingHide
  // tests.
  _onHideCall = [] {};

  float fadeTime = 0;
  if (UI_Animator* animator = Animator()) {
    fadeTime = animator->HideLength();
    platform::Weak<BaseUIForm> self(this);
    animator->DoHidePlay(
        [self] {
          if (BaseUIForm* f = self.Get()) {
            // Deactivated before OnHide in both branches, so an override finds the object already
            // inactive.
            f->GetGameObject()->SetActive(false);
            f->OnHide();
          }
        },
        this);
  } else {
    ClearHide();
    GetGameObject()->SetActive(false);
    OnHide();
  }

  // Requested as the hide clip starts, with the clip's full length as fade time, not after it
  // ends.
  if (_currentUIType.UIForms_Type == UIFormType::PopUp) UIMaskMgr::GetInstance().CancelMaskWindow(fadeTime, false, this);
}

void BaseUIForm::Redisplay() { Display(true); }

void BaseUIForm::Freeze() { Hiding(); }

void BaseUIForm::SetCanvasGroup(bool enable) {
  // The group is looked up again, or added, whenever the weak reference is empty: on the first
  // call or after the component was destroyed.
  CanvasGroup* group = _canvasGroup.Get();
  if (!group) {
    group = GetGameObject()->GetComponent<CanvasGroup>();
    if (!group) group = GetGameObject()->AddComponent<CanvasGroup>();
    _canvasGroup = platform::Weak<CanvasGroup>(group);
  }
  group->SetBlocksRaycasts(enable);
  group->SetInteractable(enable);
}

void BaseUIForm::PoppedRefresh() { _uiBaseState = UIBaseState::Opened; }

void BaseUIForm::OnHide() { _uiBaseState = UIBaseState::Closeed; }

// [SECTION] Opening and closing by name

void BaseUIForm::OpenUIForm(const std::string& uiFormName, const std::any& data) {
  UIManager::GetInstance().ShowUIForms(uiFormName, data);
}

void BaseUIForm::CloseUIForm() { CloseUIForm(UIName()); }

void BaseUIForm::CloseUIForm(const std::string& uiFormName) { UIManager::GetInstance().CloseUIForms(uiFormName); }

// Stays true while a hide clip plays, since the object is deactivated only at its end.
bool BaseUIForm::IsShow() const { return GetGameObject() && GetGameObject()->ActiveInHierarchy(); }

std::string BaseUIForm::Show(int) const { return {}; }

// [SECTION] Sorting

int BaseUIForm::LayerBase(UIFormType type) {
  switch (type) {
    case UIFormType::Normal: return SysDefine::SortBase_Normal;
    case UIFormType::Fixed: return SysDefine::SortBase_Fixed;
    case UIFormType::PopUp: return SysDefine::SortBase_PopUp;
    case UIFormType::Topside: return SysDefine::SortBase_Topside;
  }
  // Reached only by a value matching no case above.
  return 0;
}

void BaseUIForm::RefreshCanvas() {
  // The guide keeps the order it sets itself, above whatever it points at.
  if (UIName() == SysDefine::UI_Path_Guide) return;
  Canvas* canvas = FormCanvas();
  if (!canvas) return;
  // A pop-up at sibling index 2 gets 500 + 10 x 2 = 520. The step of 10 leaves orders 520 to 529
  // for its child canvases.
  const int order = LayerBase(_currentUIType.UIForms_Type) + 10 * GetGameObject()->SiblingIndex();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(order);
  // Walks backwards so that erasing a dead entry does not shift those still to visit. A child of
  // that pop-up with order 3 becomes 523; the next pass takes 523 % 10 = 3 and gives 523 again, so
  // repeating it is harmless.
  for (size_t i = _childCanvasList.size(); i-- > 0;) {
    Canvas* child = _childCanvasList[i].Get();
    if (!child) {
      _childCanvasList.erase(_childCanvasList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Orders of 1000 and more are a child's own choice (above every form of its layer).
    if (child->SortingOrder() < 1000) child->SetSortingOrder(order + child->SortingOrder() % 10);
  }
}

Canvas* BaseUIForm::FormCanvas() const { return _canvas.Get(); }

// [SECTION] Buttons and pointers

void BaseUIForm::RigisterButtonObjectEvent(const std::string& buttonName, Handler handler) {
  UIButtonEvents::RigisterButtonObjectEvent(GetGameObject(), buttonName, std::move(handler));
}

void BaseUIForm::RigisterButtonObjectEvent(platform::Button* button, Handler handler) {
  UIButtonEvents::RigisterButtonObjectEvent(button, std::move(handler));
}

void BaseUIForm::RigisterButtonEvent(GameObject* obj, Handler handler) {
  UIButtonEvents::RigisterButtonEvent(obj, std::move(handler));
}

void BaseUIForm::RigisterObjectEventDown(const std::string& buttonName, Handler handler) {
  UIButtonEvents::RigisterObjectEventDown(GetGameObject(), buttonName, std::move(handler));
}

void BaseUIForm::RigisterObjectEventUp(const std::string& buttonName, Handler handler) {
  UIButtonEvents::RigisterObjectEventUp(GetGameObject(), buttonName, std::move(handler));
}

void BaseUIForm::RigisterObjectEventDrag(const std::string& buttonName, DragHandler handler) {
  UIButtonEvents::RigisterObjectEventDrag(GetGameObject(), buttonName, std::move(handler));
}

// [SECTION] Engine hooks

void BaseUIForm::Awake() {
  // Comes first so that the language and colour overrides can use what Init found.
  EnsureInit();
  RefreshLanguage();
  RefreshUIColor();
}

void BaseUIForm::EnsureInit() {
  if (_isInit) return;
  // Set before Init runs, so a nested call from inside it returns at once instead of repeating the
  // set-up.
  _isInit = true;
  GameObject* self = GetGameObject();
  Canvas* canvas = self->GetComponent<Canvas>();
  if (!canvas) canvas = self->AddComponent<Canvas>();
  // Stored before Init, which can therefore already use FormCanvas.
  _canvas = platform::Weak<Canvas>(canvas);
  Init();
  // Collected after Init to include canvases it creates; those added later are not in the list.
  for (Canvas* c : self->GetComponentsInChildren<Canvas>(true))
    if (c != canvas) _childCanvasList.emplace_back(c);
  OnAdaptFullScreen();
}

void BaseUIForm::Update(float) { onUpdate(); }

void BaseUIForm::OnDestroy() { OnDestory(); }

void BaseUIForm::OnAdaptFullScreen() {
  if (!_isFullScreen) return;
  const platform::Vec2 size = platform::Screen::CanvasSize();
  // Guards the divisions below; the anchors then stay as they were.
  if (size.x <= 0 || size.y <= 0) return;
  const platform::Rect safe = platform::Screen::SafeArea();
  platform::RectTransform& rt = GetGameObject()->Rect();
  // Anchors are fractions of the canvas: on 1000 x 2000 with a safe area from y 100 to 1900 at
  // full width, they become (0, 0.05) and (1, 0.95).
  rt.SetAnchors({safe.x / size.x, safe.y / size.y}, {safe.xMax() / size.x, safe.yMax() / size.y});
}

UI_Animator* BaseUIForm::Animator() {
  // The flag records the search itself, so a form without an animator is not searched again on
  // every call.
  if (!_animatorSearched) {
    _animatorSearched = true;
    _animator = platform::Weak<UI_Animator>(GetGameObject()->GetComponentInChildren<UI_Animator>(true));
  }
  return _animator.Get();
}

}  // namespace SUIFW

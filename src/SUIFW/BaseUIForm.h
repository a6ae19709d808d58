#pragma once
// Base of every form (UI_IF_<name>): one template, loaded once by the form manager and shown and
// hidden by name for the whole run. A form class sets its display settings (CurrentUIType) and
// finds its named nodes in Init, which runs once when the form is first created; Refresh fills it
// each time it is displayed; onUpdate runs every frame while it is shown.
//
//   class UI_IF_Fail : public platform::Copyable<UI_IF_Fail, BaseUIForm> {
//     void Init() override {
//       CurrentUIType().UIForms_Type = UIFormType::PopUp;
//       CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Dark;
//       RigisterButtonObjectEvent("CloseBtn", [this](platform::GameObject*) { CloseUIForm(); });
//     }
//     void Refresh(bool) override {}
//     void onUpdate() override {}
//   };
//
// Displaying sends EEventID::UIOpen, enables input, plays the show clip of the form's UI_Animator
// (Opening, then Opened when it ends) and puts the modal mask behind a pop-up; hiding sends
// UIClose, disables input, plays the hide clip and deactivates the form at its end (Closeing,
// then Closeed). Sorting orders: the layer base (Normal 0, Fixed 100, PopUp 500, Topside 1500)
// plus 10 x the form's place among its layer's forms.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "SUIFW/EventTriggerListener.h"
#include "SUIFW/UIBaseState.h"
#include "SUIFW/UIType.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
}  // namespace platform

namespace SUIFW {

class UI_Animator;

class BaseUIForm : public platform::Component {
public:
  using Handler = EventTriggerListener::VoidDelegate::Handler;
  using DragHandler = EventTriggerListener::VoidDelegateDrag::Handler;

  // [SECTION] Settings and state

  UIType& CurrentUIType() { return _currentUIType; }
  const UIType& CurrentUIType() const { return _currentUIType; }
  // True once the creation hook has run Init.
  bool IsInit() const { return _isInit; }
  // A shown Normal-mode form shown again is redisplayed only when this is true.
  bool IsNeedRefresh() const { return _isNeedRefresh; }
  UIBaseState UiBaseState() const { return _uiBaseState; }
  // Entering Opening also schedules RefreshCanvas 0.02 s later.
  void SetUiBaseState(UIBaseState state);
  // The form's name: its class name after the last underscore (UI_IF_Fail -> "Fail").
  const std::string& UIName() const;
  // The name the forms configuration lists this form under: UIName, unless one class serves
  // several forms and its template names each (the demo form). The content check holds every
  // configured form to it.
  virtual std::string ConfiguredName() const { return UIName(); }

  // Showing this form also shows the top currency bar "MainUp".
  bool _isOpenMainUp = false;

  // [SECTION] Operations a form may override

  // Opens the form (see the top of this file); `redisplay` is passed on to Refresh.
  virtual void Display(bool redisplay);
  // Closes the form (see the top of this file).
  virtual void Hiding();
  // Display(true).
  virtual void Redisplay();
  // A reverse-change form above this one opened: Hiding().
  virtual void Freeze();
  // This form became the top of the all-forms stack. Nothing by default.
  virtual void ContactFreeze() {}
  // Another form was pushed above this one on the all-forms stack. Nothing by default.
  virtual void UiFreeze() {}
  // Gets or adds the form's canvas group and lets pointers in (true) or not (false).
  virtual void SetCanvasGroup(bool enable);
  virtual void RefreshLanguage() {}
  virtual void RefreshUIColor() {}
  // Runs in Display before the form object is activated.
  virtual void BeforeDisplay() {}
  // Fills the form each time it is displayed.
  virtual void Refresh(bool recall) = 0;
  // The show animation ended: Opened.
  virtual void PoppedRefresh();
  // Every frame while the form is active.
  virtual void onUpdate() = 0;
  // Sets the display settings and finds the named nodes; runs once.
  virtual void Init() = 0;
  // The data the form was shown with (ShowUIForms), before it is displayed. Nothing by default.
  virtual void InitData(const std::any& /*data*/) {}
  // The form object is being destroyed. Nothing by default.
  virtual void OnDestory() {}
  // The hide animation ended and the form was deactivated: Closeed.
  virtual void OnHide();

  // [SECTION] Opening and closing by name

  // Shows the named form (UIManager::ShowUIForms).
  void OpenUIForm(const std::string& uiFormName, const std::any& data = {});
  // Closes this form by its own name.
  void CloseUIForm();
  // Closes the named form.
  void CloseUIForm(const std::string& uiFormName);
  // The form object is active in the scene.
  bool IsShow() const;

  // [SECTION] Sorting

  // Sets the form's canvas to override sorting at its layer base + 10 x its sibling index, and its
  // child canvases below 1000 to that + (their own order mod 10). The guide form is left alone.
  void RefreshCanvas();
  // The form's own canvas (made by the creation hook); null before it.
  platform::Canvas* FormCanvas() const;
  // Drops the pending hide completion marker.
  void ClearHide() { _onHideCall = nullptr; }
  // True while a hide animation is pending.
  bool HasPendingHide() const { return static_cast<bool>(_onHideCall); }
  // An empty text.
  std::string Show(int id) const;

  // [SECTION] Buttons and pointers (see UIButtonEvents)

  // The named node's click: `handler`, then the click sound. Logs "~~~找不到UI 界面: NAME" when absent.
  void RigisterButtonObjectEvent(const std::string& buttonName, Handler handler);
  void RigisterButtonObjectEvent(platform::Button* button, Handler handler);
  void RigisterButtonEvent(platform::GameObject* obj, Handler handler);
  void RigisterObjectEventDown(const std::string& buttonName, Handler handler);
  void RigisterObjectEventUp(const std::string& buttonName, Handler handler);
  void RigisterObjectEventDrag(const std::string& buttonName, DragHandler handler);

  // [SECTION] Engine hooks

  // The creation hook: Init once (with the canvas and the screen fit), then language and colours.
  void Awake() override;
  void Update(float dt) override;
  void OnDestroy() override;
  // Runs the once-only part of the creation hook if it has not run (a form loaded inactive).
  void EnsureInit();

protected:
  // Fits the form's rectangle to the screen's safe area (when _isFullScreen).
  virtual void OnAdaptFullScreen();
  // The form's UI_Animator, searched once among its descendants; null when it has none.
  UI_Animator* Animator();

  platform::Weak<UI_Animator> _animator;
  platform::Weak<platform::Canvas> _canvas;
  bool _isNeedRefresh = false;
  bool _isFullScreen = true;
  bool _isHideDragRedpack = false;

private:
  static int LayerBase(UIFormType type);

  UIType _currentUIType;
  bool _isInit = false;
  platform::Weak<platform::CanvasGroup> _canvasGroup;
  bool _animatorSearched = false;
  std::function<void()> _onHideCall;
  UIBaseState _uiBaseState = UIBaseState::None;
  // Particles draw in the order of the canvas they are in, so only canvases need ordering here.
  std::vector<platform::Weak<platform::Canvas>> _childCanvasList;
  mutable std::string _uiName;
};

}  // namespace SUIFW

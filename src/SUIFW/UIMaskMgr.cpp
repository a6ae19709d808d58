/*
 * Moves one black panel behind whichever pop-up needs a modal backdrop and fades its image in and
 * out. Init has to find the panel first; without it there is nothing to show. Opening and closing
 * share one fade handle, so starting a fade first stops the one before it. The recorded form name
 * and mask state let a close recognise that the mask already serves another form. The UI camera's
 * depth is raised on opening and put back on closing.
 */
#include "SUIFW/UIMaskMgr.h"

#include "SUIFW/BaseUIForm.h"
#include "SUIFW/HostHelper.h"
#include "SUIFW/SysDefine.h"
#include "SUIFW/UICamera.h"
#include "SUIFW/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace SUIFW {

using platform::Color;
using platform::GameObject;

namespace {

Color Black(float alpha) { return {0, 0, 0, alpha}; }

Color Blend(Color from, Color to, float t) {
  return {platform::Lerp(from.r, to.r, t), platform::Lerp(from.g, to.g, t), platform::Lerp(from.b, to.b, t),
          platform::Lerp(from.a, to.a, t)};
}

// t / time clamped to 0..1; a time of 0 is already at the end.
float Progress(float t, float time) { return time <= 0 ? 1 : platform::Clamp01(t / time); }

}  // namespace

// [SECTION] Instance and set-up

UIMaskMgr& UIMaskMgr::GetInstance() {
  if (UIMaskMgr* m = _Instance.Get()) return *m;
  GameObject* obj = GameObject::Create("UIMaskMgr");
  UIMaskMgr* m = obj->AddComponent<UIMaskMgr>();
  _Instance = platform::Weak<UIMaskMgr>(m);
  return *m;
}

UIMaskMgr* UIMaskMgr::Current() { return _Instance.Get(); }

void UIMaskMgr::OnDestroy() {
  if (_Instance.Get() == this) _Instance.Reset();
}

void UIMaskMgr::Init() {
  GameObject* canvas = GameObject::FindWithTag(SysDefine::SYS_TAG_CANVAS);
  _goCanvasRoot = platform::Weak<GameObject>(canvas);
  // The top panel is the canvas root itself, so SetMaskWindow and CancelMaskWindow move the whole
  // canvas among its own siblings.
  _goTopPanel = _goCanvasRoot;
  if (!canvas) return;
  GameObject* scripts = canvas->FindDeep(SysDefine::SYS_SCRIPTMANAGER_NODE);
  _traUIScriptsNode = platform::Weak<GameObject>(scripts);
  if (scripts) {
    GameObject* self = GetGameObject();
    self->SetParent(scripts);
    self->Rect().SetAnchoredPosition({0, 0});
    self->Rect().SetLocalScale({1, 1, 1});
    self->Rect().SetLocalRotation(0);
  }
  GameObject* panel = canvas->FindDeep(SysDefine::SYS_UIMASK_NODE);
  _goMaskPanel = platform::Weak<GameObject>(panel);
  _goMaskCanvas = platform::Weak<platform::Canvas>(panel ? panel->GetComponent<platform::Canvas>() : nullptr);
  // This is the depth CancelMaskWindow restores, so Init must not run while a mask has it raised.
  _originalUICameralDepth = CameraDepth();
}

// [SECTION] Opening and closing

void UIMaskMgr::SetMaskWindow(GameObject* goDisplayUIForms, float time, UIFormLucenyType lucenyType) {
  if (!goDisplayUIForms) return;
  _ownUIName = goDisplayUIForms->Name();
  if (GameObject* top = _goTopPanel.Get()) top->SetAsLastSibling();
  GameObject* panel = _goMaskPanel.Get();
  switch (lucenyType) {
    case UIFormLucenyType::Lucency:
    case UIFormLucenyType::Dark:
    case UIFormLucenyType::Light: {
      const float alpha = lucenyType == UIFormLucenyType::Dark    ? SysDefine::UiMask_Dark_Color_A
                          : lucenyType == UIFormLucenyType::Light ? SysDefine::UiMask_Light_Color_A
                                                                  : 0.f;
      // OpenFade activates the panel only at its end, so without this line an inactive mask would
      // stay unseen during its fade.
      if (panel) panel->SetActive(true);
      // A close fade still running would go on writing the colour and could switch the panel off
      // under the new form.
      StopFade();
      _fade = StartRoutine(OpenFade(Black(alpha), time));
      break;
    }
    case UIFormLucenyType::Pentrate:
      if (panel && panel->ActiveSelf()) {
        _maskState = UIBaseState::Closeed;
        // A fade still running would bring the panel back at its end.
        StopFade();
        panel->SetActive(false);
      }
      break;
  }
  // The form right above the mask.
  if (panel) panel->SetAsLastSibling();
  // The panel must move first and the form second. From [mask, A, B], showing A gives [A, B, mask]
  // and then [B, mask, A]; the mask at index 1 gets order 510, just below A.
  goDisplayUIForms->SetAsLastSibling();
  // Each opening adds another 100, while a close returns to the recorded depth in one step: 0,
  // 100, 200, then 0.
  SetCameraDepth(CameraDepth() + 100);
}

void UIMaskMgr::CancelMaskWindow(float time, bool b, const BaseUIForm* own) {
  if (!own) return;
  // If A closes while B's mask fades in, _ownUIName is B, so the fade, the sibling order and the
  // raised camera depth all stay as B set them.
  if (_maskState == UIBaseState::Opening && _ownUIName != own->GetGameObject()->Name()) return;
  if (GameObject* top = _goTopPanel.Get()) top->SetAsFirstSibling();
  GameObject* panel = _goMaskPanel.Get();
  BaseUIForm* other = UIManager::Current() ? UIManager::Current()->ReturnPopRootLastActiveUI(own) : nullptr;
  if (other && panel) {
    panel->SetAsLastSibling();
    SetMaskColor(Black(SysDefine::UiMask_Dark_Color_A));
    other->GetGameObject()->SetAsLastSibling();
    // The order ends as mask, `other`, `own`: the closing form stays above the one that takes over
    // the mask.
    own->GetGameObject()->SetAsLastSibling();
  } else {
    StopFade();
    _fade = StartRoutine(CloseFade(time, b));
  }
  SetCameraDepth(_originalUICameralDepth);
}

platform::Routine UIMaskMgr::OpenFade(Color target, float time) {
  _maskState = UIBaseState::Opening;
  float t = 0;
  // The loop ends only once t has passed `time`, so the last colour written is exactly the target.
  // With 0.5 seconds and frames of 0.25, progress runs 0.5, 1, 1; with a time of 0 there is one
  // pass, already at 1.
  while (t <= time) {
    t += platform::Time::DeltaTime();
    SetMaskColor(Blend(Black(0), target, Progress(t, time)));
    co_await platform::NextFrame{};
  }
  if (GameObject* panel = _goMaskPanel.Get()) panel->SetActive(true);
  _maskState = UIBaseState::Opened;
}

platform::Routine UIMaskMgr::CloseFade(float time, bool active) {
  // Starts from the colour now on the panel, so closing halfway through an opening at alpha 0.35
  // fades down from 0.35 without a jump.
  const Color from = MaskColor();
  float t = 0;
  while (t <= time) {
    t += platform::Time::DeltaTime();
    SetMaskColor(Blend(from, Black(0), Progress(t, time)));
    co_await platform::NextFrame{};
  }
  if (GameObject* panel = _goMaskPanel.Get()) panel->SetActive(active);
}

void UIMaskMgr::StopFade() {
  StopRoutine(_fade);
  _fade = {};
}

// [SECTION] Sorting and state

void UIMaskMgr::RefreshCanvas() {
  if (platform::Canvas* canvas = _goMaskCanvas.Get()) {
    canvas->SetOverrideSorting(true);
    // At sibling index 3 the mask gets 10 x 3 + 500 = 530.
    canvas->SetSortingOrder(10 * GetSiblingIndex() + SysDefine::SortBase_PopUp);
  }
}

int UIMaskMgr::GetSiblingIndex() const {
  GameObject* panel = _goMaskPanel.Get();
  // With -1 for no panel, the index + 1 used by KeepOrCloseMainUp becomes 0, the first place.
  return panel ? panel->SiblingIndex() : -1;
}

platform::Image* UIMaskMgr::MaskImage() const {
  GameObject* panel = _goMaskPanel.Get();
  return panel ? panel->GetComponent<platform::Image>() : nullptr;
}

Color UIMaskMgr::MaskColor() const {
  platform::Image* image = MaskImage();
  return image ? image->GetColor() : Black(0);
}

void UIMaskMgr::SetMaskColor(Color color) {
  if (platform::Image* image = MaskImage()) image->SetColor(color);
}

float UIMaskMgr::CameraDepth() const {
  GameObject* camera = HostHelper::GetUICamera();
  UICamera* c = camera ? camera->GetComponent<UICamera>() : nullptr;
  // Without a camera object or its UICamera the depth reads 0 and SetCameraDepth does nothing, so
  // the mask itself works without one.
  return c ? c->Depth() : 0;
}

void UIMaskMgr::SetCameraDepth(float depth) {
  GameObject* camera = HostHelper::GetUICamera();
  if (UICamera* c = camera ? camera->GetComponent<UICamera>() : nullptr) c->SetDepth(depth);
}

}  // namespace SUIFW

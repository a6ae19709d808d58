#include "SUIFW/UI_Button.h"

#include "SUIFW/UI_ImageChangeColor.h"
#include "SUIFW/UI_TextChangeColor.h"
#include "core/MethodExeTool.h"
#include "platform/GameObject.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"

namespace SUIFW {

using platform::Animation;

// The release callback stays with the original: a copy of a template must not call back into it.
UI_Button::UI_Button(const UI_Button& o)
    : platform::Copyable<UI_Button, platform::Button>(o), _isPlayIdle(o._isPlayIdle) {}

// [SECTION] Clips

Animation* UI_Button::Anim() {
  if (!_btnAnimGot && GetGameObject()) {
    _btnAnimGot = true;
    _btnAnim = GetGameObject()->GetComponent<Animation>();
  }
  return _btnAnim.Get();
}

std::string UI_Button::StateName(std::string_view key) {
  Animation* anim = Anim();
  if (!anim) return {};
  for (const std::string& name : anim->ClipNames())
    if (name.find(key) != std::string::npos) return name;
  return {};
}

void UI_Button::PlayState(std::string_view key) {
  Animation* anim = Anim();
  if (!anim) return;
  const std::string name = StateName(key);
  if (name.empty() || !anim->HasClip(name)) return;
  // A clip still running (a second release during the up clip) is left to finish.
  if (anim->IsPlaying(name)) {
    const float t = anim->NormalizedTime(name);
    if (t > 0 && t < 1) return;
  }
  if (!anim->Enabled()) {
    // The clips take over from a state machine that drove the button's look until now.
    anim->SetEnabled(true);
    if (auto* animator = GetGameObject()->GetComponent<platform::Animator>()) animator->SetEnabled(false);
  }
  anim->Play(name);
}

void UI_Button::OnUpFinished() {
  if (_callBack) _callBack();
  if (_isPlayIdle) PlayState("idle");
}

// [SECTION] Events

void UI_Button::Start() {
  Anim();
  if (_isPlayIdle) PlayState("idle");
}

void UI_Button::OnPointerDown(platform::PointerEventData& e) {
  Button::OnPointerDown(e);
  if (e.button != 0 || !IsInteractable()) return;
  PlayState("down");
}

void UI_Button::OnPointerUp(platform::PointerEventData& e) {
  Button::OnPointerUp(e);
  if (e.button != 0 || !IsInteractable()) return;
  Animation* anim = Anim();
  if (!anim) return;
  PlayState("up");
  const std::string up = StateName("up");
  const float length = up.empty() ? 0.f : anim->ClipLength(up);
  MethodExeTool::Invoke(MethodExeTool::Handler(this, &UI_Button::OnUpFinished), length);
}

// [SECTION] Looks

void UI_Button::CollectColorHelpers() {
  if (_childCompGot || !GetGameObject()) return;
  _childCompGot = true;
  for (auto* t : GetGameObject()->GetComponentsInChildren<UI_TextChangeColor>(true)) _textComponents.emplace_back(t);
  for (auto* i : GetGameObject()->GetComponentsInChildren<UI_ImageChangeColor>(true)) _imageComponents.emplace_back(i);
}

void UI_Button::DoStateTransition(platform::SelectionState state, bool instant) {
  Button::DoStateTransition(state, instant);
  CollectColorHelpers();
  const bool enable = Interactable();
  for (auto& t : _textComponents)
    if (t) t->SetColor(enable);
  for (auto& i : _imageComponents)
    if (i) i->SetColor(enable);
}

}  // namespace SUIFW

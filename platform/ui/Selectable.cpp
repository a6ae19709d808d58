/*
 * Turns pointer, selection and interactability changes into one visual state and tints a graphic
 * to match. The event handlers only set flags and call EvaluateAndTransition, which derives the
 * state from them and passes a change on to DoStateTransition. From there StartTint either sets
 * the colour or begins a fade that Update carries forward frame by frame. OnEnable shows the state
 * without a fade, and OnDisable clears the flags and puts the normal tint back.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace platform {

Color ColorBlock::For(SelectionState state) const {
  Color c = normal;
  switch (state) {
    case SelectionState::Normal: c = normal; break;
    case SelectionState::Highlighted: c = highlighted; break;
    case SelectionState::Pressed: c = pressed; break;
    case SelectionState::Selected: c = selected; break;
    case SelectionState::Disabled: c = disabled; break;
  }
  // Only the top is limited: 0.78 with a multiplier of 2 gives 1.56 and becomes 1.
  auto m = [this](float v) { return std::min(1.0f, v * colorMultiplier); };
  return {m(c.r), m(c.g), m(c.b), m(c.a)};
}

// Only the settings are copied. Hover, press, selection and a running fade start at their
// defaults, so a copy of a pressed button is not pressed.
Selectable::Selectable(const Selectable& o)
    : Component(o),
      PointerHandler(o),
      _interactable(o._interactable),
      _transition(o._transition),
      _colors(o._colors),
      _target(o._target),
      _targetRef(o._targetRef),
      _targetSet(o._targetSet) {}

// [SECTION] State

void Selectable::SetInteractable(bool on) {
  if (_interactable == on) return;
  _interactable = on;
  // A control switched off while selected lets go of the selection, as it can no longer act.
  if (!on && GetGameObject() && EventSystem::Selected() == GetGameObject()) EventSystem::SetSelected(nullptr);
  EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
  return _interactable && (!GetGameObject() || CanvasGroup::IsInteractable(GetGameObject()));
}

void Selectable::Select() {
  if (GetGameObject()) EventSystem::SetSelected(GetGameObject());
}

// The first match wins: a disabled control shows Disabled even while held, and one both selected
// and hovered shows Selected.
SelectionState Selectable::ComputeState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (IsPressed()) return SelectionState::Pressed;
  if (_hasSelection) return SelectionState::Selected;
  if (_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

// Does nothing while the control is inactive; OnEnable works the state out afresh. With `instant`
// the state is shown even if unchanged, which the setters need to apply new colours or a new
// graphic.
void Selectable::EvaluateAndTransition(bool instant) {
  if (!GetGameObject() || !IsActiveAndEnabled()) return;
  SelectionState now = ComputeState();
  if (now == _state && !instant) return;
  _state = now;
  DoStateTransition(now, instant);
}

// [SECTION] Look

Graphic* Selectable::TargetGraphic() const {
  // An explicit choice holds even when it is null, which means no tint at all; the object's own
  // graphic is used only when nothing was chosen.
  if (_targetSet) return _target.Get();
  return GetGameObject() ? GetGameObject()->GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The old graphic must be looked up before _target changes, or it would keep the tint of the
  // last state.
  if (Graphic* old = TargetGraphic(); old && old != graphic) old->SetTintColor(Color::White());
  _target = graphic;
  _targetSet = true;
  // Dropping the reference keeps Awake from replacing this choice.
  _targetRef = {};
  EvaluateAndTransition(true);
}

void Selectable::SetTransition(SelectableTransition t) {
  if (_transition == t) return;
  _transition = t;
  if (t == SelectableTransition::None)
    if (Graphic* g = TargetGraphic()) g->SetTintColor(Color::White());
  EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
  if (_colors == colors) return;
  _colors = colors;
  EvaluateAndTransition(true);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (_transition != SelectableTransition::ColorTint) return;
  StartTint(_colors.For(state), instant);
}

void Selectable::StartTint(Color target, bool instant) {
  Graphic* g = TargetGraphic();
  if (!g) return;
  // Setting the colour at once also ends a running fade. A fade begun below therefore has a
  // duration above zero, which Update divides by.
  if (instant || _colors.fadeDuration <= 0) {
    g->SetTintColor(target);
    _tinting = false;
    return;
  }
  // Starts from the tint on show, so a fade interrupted halfway turns towards the new colour
  // without a jump.
  _tintFrom = g->TintColor();
  _tintTo = target;
  _tintElapsed = 0;
  _tinting = true;
}

// [SECTION] Pointer events

uint32_t Selectable::HandledPointerKinds() const {
  return PointerKindBit(PointerEventKind::Enter) | PointerKindBit(PointerEventKind::Exit) |
         PointerKindBit(PointerEventKind::Down) | PointerKindBit(PointerEventKind::Up) |
         PointerKindBit(PointerEventKind::Select) | PointerKindBit(PointerEventKind::Deselect);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  _pointerInside = true;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  // _pointerDown is kept: dragging off a held button ends the Pressed state, and coming back over
  // it restores it.
  _pointerInside = false;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != 0) return;
  if (IsInteractable()) Select();
  // The press is recorded even when the control is not interactable; ComputeState checks for
  // Disabled first.
  _pointerDown = true;
  // A finger press enters and presses in one go; the hover flag may not be set yet.
  _pointerInside = true;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != 0) return;
  // The hover flag stays set until an exit event, so a released control that is not selected
  // returns to Highlighted.
  _pointerDown = false;
  EvaluateAndTransition(false);
}

void Selectable::OnSelect(PointerEventData&) {
  _hasSelection = true;
  EvaluateAndTransition(false);
}

void Selectable::OnDeselect(PointerEventData&) {
  _hasSelection = false;
  EvaluateAndTransition(false);
}

// [SECTION] Lifecycle

void Selectable::Awake() {
  if (!_targetRef.Empty()) {
    GameObject* node = _targetRef.Resolve(GetGameObject(), TypeName());
    _target = node ? node->GetComponent<Graphic>() : nullptr;
    // Set even when the node or its graphic was not found; such a control then has no target and
    // does not fall back to its own graphic.
    _targetSet = true;
    _targetRef = {};  // resolved once; copies of this control remap the target instead
  }
}

void Selectable::OnEnable() {
  // Taken afresh so that the first Update does not mistake an old answer for a change in the
  // groups.
  _groupsAllow = GetGameObject() ? CanvasGroup::IsInteractable(GetGameObject()) : true;
  _state = ComputeState();
  // Called directly, because the change test in EvaluateAndTransition would skip a state equal to
  // the stored one and leave the graphic untinted.
  DoStateTransition(_state, true);
}

void Selectable::OnDisable() {
  // Cleared so that the control does not come back pressed or hovered when it is enabled again.
  _pointerInside = false;
  _pointerDown = false;
  _hasSelection = false;
  _tinting = false;
  if (GetGameObject() && EventSystem::Selected() == GetGameObject()) EventSystem::SetSelected(nullptr);
  _state = SelectionState::Normal;
  if (_transition == SelectableTransition::ColorTint)
    if (Graphic* g = TargetGraphic()) g->SetTintColor(_colors.For(SelectionState::Normal));
}

void Selectable::Update(float) {
  // Canvas groups change without telling their controls; looking once a frame is cheap.
  bool allow = CanvasGroup::IsInteractable(GetGameObject());
  if (allow != _groupsAllow) {
    _groupsAllow = allow;
    EvaluateAndTransition(false);
  }
  if (!_tinting) return;
  Graphic* g = TargetGraphic();
  if (!g) {
    _tinting = false;
    return;
  }
  _tintElapsed += Time::UnscaledDeltaTime();
  // With a fade of 0.1 s, 0.025 s gives t = 0.25, so a channel going from 1 to 0.78 stands at
  // 0.945. The clamp makes the last step land on the target.
  float t = Clamp01(_tintElapsed / _colors.fadeDuration);
  g->SetTintColor({Lerp(_tintFrom.r, _tintTo.r, t), Lerp(_tintFrom.g, _tintTo.g, t), Lerp(_tintFrom.b, _tintTo.b, t),
                   Lerp(_tintFrom.a, _tintTo.a, t)});
  if (t >= 1) _tinting = false;
}

void Selectable::RemapReferences(const CloneMap& map) {
  if (Graphic* g = _target.Get()) _target = map.Map(g);
  _targetRef.Remap(map);
}

}  // namespace platform

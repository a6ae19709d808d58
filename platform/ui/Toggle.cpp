/*
 * Holds an on/off value and keeps its graphic, its group and its listeners in step with it.
 * Clicks, callers and the group all change the value through Set, which consults the group,
 * updates the graphic and then notifies. Awake turns node references into pointers, after which
 * OnEnable and OnDisable join and leave the group.
 */
#include "platform/ui/Toggle.h"

#include "platform/base/Cat.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::Set(bool on, bool notify) {
  const bool was = _isOn;
  if (was == on) return;
  // Stored before the group is told, because the other toggles are switched off through this same
  // method and each may go off only if AnyTogglesOn finds another one on.
  _isOn = on;
  ToggleGroup* group = _group.Get();
  if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // The last toggle that is on stays on when the group does not allow switching off.
    if (_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
      _isOn = true;
      group->NotifyToggleOn(this, notify);
    }
  }
  ShowGraphic();
  // A refused switch-off ends with the value equal to `was`, so no handler runs. Coming last, the
  // call lets handlers see the group and the graphic already updated.
  if (notify && _isOn != was) _onValueChanged.Invoke(_isOn);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = _graphic.Get()) {
    Color t = g->TintColor();
    t.a = _isOn ? 1.0f : 0.0f;
    g->SetTintColor(t);
  }
}

void Toggle::SetGraphicWhenOn(Graphic* graphic) {
  _graphic = graphic;
  // Dropped so that a later Awake does not replace this graphic with the one the reference names.
  _graphicRef = {};
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  _groupRef = {};
  if (ToggleGroup* old = _group.Get(); old && old != group) old->UnregisterToggle(this);
  _group = group;
  // An inactive toggle only remembers the group; OnEnable registers it later.
  if (!group || !IsActiveAndEnabled()) return;
  group->RegisterToggle(this);
  if (_isOn && group->IsActiveAndEnabled()) group->NotifyToggleOn(this);
}

uint32_t Toggle::HandledPointerKinds() const {
  return Selectable::HandledPointerKinds() | PointerKindBit(PointerEventKind::Click);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!_isOn);
}

void Toggle::Awake() {
  Selectable::Awake();
  if (!_graphicRef.Empty()) {
    GameObject* node = _graphicRef.Resolve(GetGameObject(), "Toggle");
    _graphic = node ? node->GetComponent<Graphic>() : nullptr;
    _graphicRef = {};
  }
  if (!_groupRef.Empty()) {
    GameObject* node = _groupRef.Resolve(GetGameObject(), "Toggle");
    _group = node ? node->GetComponent<ToggleGroup>() : nullptr;
    if (node && !_group)
      Log::Error(Cat("Toggle on '", GetGameObject()->Path(), "': '", node->Path(), "' has no ToggleGroup"));
    _groupRef = {};
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = _group.Get()) {
    group->RegisterToggle(this);
    // A toggle that arrives already on turns the other members off.
    if (_isOn && group->IsActiveAndEnabled()) group->NotifyToggleOn(this);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* group = _group.Get()) group->UnregisterToggle(this);
}

void Toggle::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  if (Graphic* g = _graphic.Get()) _graphic = map.Map(g);
  if (ToggleGroup* g = _group.Get()) _group = map.Map(g);
  // References not yet resolved are remapped as well, since a copy may be made before Awake has
  // run.
  _graphicRef.Remap(map);
  _groupRef.Remap(map);
}

}  // namespace platform

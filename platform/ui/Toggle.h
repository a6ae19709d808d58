#pragma once
// An on/off control: a click flips it, its graphic (a check mark) shows only while it is on, and
// onValueChanged tells the new value. In a ToggleGroup, turning one on turns the others off.

#include "platform/DelegateList.h"
#include "platform/ui/NodeRef.h"
#include "platform/ui/Selectable.h"

namespace platform {

class ToggleGroup;

class Toggle : public Copyable<Toggle, Selectable> {
public:
  bool IsOn() const { return _isOn; }
  // Sets the value; handlers run when it changed. In a group that allows no switch-off, the last
  // toggle that is on stays on.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  DelegateList<void(bool)>& OnValueChanged() { return _onValueChanged; }

  // The graphic shown while on (faded out while off).
  Graphic* GraphicWhenOn() const { return _graphic.Get(); }
  void SetGraphicWhenOn(Graphic* graphic);
  void SetGraphicRef(NodeRef ref) { _graphicRef = std::move(ref); }
  ToggleGroup* Group() const { return _group.Get(); }
  // Joins `group` (null: none), leaving the old one.
  void SetGroup(ToggleGroup* group);
  void SetGroupRef(NodeRef ref) { _groupRef = std::move(ref); }

  uint32_t HandledPointerKinds() const override;
  void OnPointerClick(PointerEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool _isOn = false;
  Weak<Graphic> _graphic;
  Weak<ToggleGroup> _group;
  NodeRef _graphicRef;
  NodeRef _groupRef;
  DelegateList<void(bool)> _onValueChanged;
};

}  // namespace platform

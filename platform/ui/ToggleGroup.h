#pragma once
// Makes its toggles exclusive: at most one is on. Without switch-off allowed, exactly one is on
// (the first one when the group starts with none) and clicking the one that is on keeps it on.

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {

class Toggle;

class ToggleGroup : public Copyable<ToggleGroup> {
public:
  ToggleGroup() = default;
  // A copy starts with no members: its toggles join it when they are enabled.
  ToggleGroup(const ToggleGroup& o) : Copyable<ToggleGroup>(o), _allowSwitchOff(o._allowSwitchOff) {}

  bool AllowSwitchOff() const { return _allowSwitchOff; }
  void SetAllowSwitchOff(bool on) { _allowSwitchOff = on; }

  // `toggle` turned on: every other member turns off (their handlers run when `notify`).
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  bool AnyTogglesOn() const;
  // The members that are on, in joining order.
  std::vector<Toggle*> ActiveToggles() const;
  std::vector<Toggle*> Toggles() const;
  // Turns every member off, even without switch-off allowed.
  void SetAllTogglesOff(bool notify = true);
  // Without switch-off, turns the first member on when none is.
  void EnsureValidState();

  void Start() override { EnsureValidState(); }

private:
  bool _allowSwitchOff = false;
  std::vector<Weak<Toggle>> _toggles;
};

}  // namespace platform

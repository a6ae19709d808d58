/*
 * Keeps weak references to its toggles and makes them exclusive: when one reports that it is on,
 * the rest are set off through Toggle::Set. That method in turn asks AnyTogglesOn and the
 * switch-off flag whether a toggle may go off.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform {

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // Toggles() returns a separate list, so a handler that registers or unregisters a toggle does
  // not disturb this loop.
  for (Toggle* t : Toggles())
    if (t != toggle) t->Set(false, notify);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (!toggle) return;
  for (auto& w : _toggles)
    if (w.Get() == toggle) return;
  _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Also sweeps out entries whose toggle no longer exists.
  std::erase_if(_toggles, [toggle](const Weak<Toggle>& w) { return !w.Get() || w.Get() == toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& w : _toggles)
    if (Toggle* t = w.Get(); t && t->IsOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& w : _toggles)
    if (Toggle* t = w.Get(); t && t->IsOn()) out.push_back(t);
  return out;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (auto& w : _toggles)
    if (Toggle* t = w.Get()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allow = _allowSwitchOff;
  // Lifted during the loop, as Toggle::Set would otherwise keep the last toggle on.
  _allowSwitchOff = true;
  for (Toggle* t : Toggles()) t->Set(false, notify);
  _allowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
  if (_allowSwitchOff || AnyTogglesOn()) return;
  std::vector<Toggle*> members = Toggles();
  // Picks the earliest registered toggle still alive, and its handlers are notified.
  if (!members.empty()) members.front()->SetIsOn(true);
}

}  // namespace platform

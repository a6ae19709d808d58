#pragma once
// A pressable control: a click (press and release on it) runs its click handlers in the order
// they were added, while it is interactable. Not interactable, it shows the disabled tint and
// clicks do nothing.
//
//   button->OnClick() += [this] { Close(); };

#include "platform/DelegateList.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Copyable<Button, Selectable> {
public:
  // The click handlers (a copy of the button starts with none).
  DelegateList<void()>& OnClick() { return _onClick; }
  // Runs the click handlers as a click would, when active and interactable.
  void Press();

  uint32_t HandledPointerKinds() const override;
  void OnPointerClick(PointerEventData& e) override;

private:
  DelegateList<void()> _onClick;
};

}  // namespace platform

#pragma once
// The pointer listener every button and pointer handler of the game is registered through. One
// listener per object, added by Get the first time a form registers something on it; its
// callbacks are chains that run their handlers in the order they were added.
//
//   EventTriggerListener::Get(okButton)->onClick += [this](GameObject*) { OnOk(); };
//
// A click is dropped when the object also has a Button whose interactable flag is off, so no form
// handler (and no click sound chained after it) runs for a disabled button; press, release,
// enter, exit, select, selected-update and drag are passed on as they come. The listener takes
// drags only while onDrag has a handler, so a list row with a click handler still lets its
// scroll view be dragged.

#include <cstdint>

#include "platform/Component.h"
#include "platform/DelegateList.h"
#include "platform/ui/PointerHandler.h"

namespace SUIFW {

class EventTriggerListener : public platform::Copyable<EventTriggerListener>, public platform::PointerHandler {
public:
  using VoidDelegate = platform::DelegateList<void(platform::GameObject*)>;
  using VoidDelegateDrag = platform::DelegateList<void(platform::PointerEventData&)>;

  // The listener on `obj`, added when it has none; null for a null object.
  static EventTriggerListener* Get(platform::GameObject* obj);

  VoidDelegate onClick;
  VoidDelegate onDown;
  VoidDelegate onEnter;
  VoidDelegate onExit;
  VoidDelegate onUp;
  VoidDelegate onSelect;
  VoidDelegate onUpdateSelect;
  VoidDelegateDrag onDrag;

  uint32_t HandledPointerKinds() const override;
  void OnPointerClick(platform::PointerEventData& e) override;
  void OnPointerDown(platform::PointerEventData& e) override;
  void OnPointerEnter(platform::PointerEventData& e) override;
  void OnPointerExit(platform::PointerEventData& e) override;
  void OnPointerUp(platform::PointerEventData& e) override;
  void OnSelect(platform::PointerEventData& e) override;
  void OnUpdateSelected(platform::PointerEventData& e) override;
  void OnDrag(platform::PointerEventData& e) override;
};

}  // namespace SUIFW

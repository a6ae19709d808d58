/*
 * Passes the platform's pointer callbacks on to delegate chains that other code fills. Get finds
 * or adds the listener of an object, callers append handlers to its chains, and
 * HandledPointerKinds reports which events the component takes. Each callback then invokes its
 * chain with the listener's object, apart from drag, whose handlers get the event itself.
 */
#include "SUIFW/EventTriggerListener.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"

namespace SUIFW {

using platform::PointerEventData;
using platform::PointerEventKind;
using platform::PointerKindBit;

EventTriggerListener* EventTriggerListener::Get(platform::GameObject* obj) {
  if (!obj) return nullptr;
  if (auto* listener = obj->GetComponent<EventTriggerListener>()) return listener;
  return obj->AddComponent<EventTriggerListener>();
}

// The mask is worked out from the chains on every call. Seven kinds are claimed even while their
// chains are empty; only Drag depends on its chain having a handler.
uint32_t EventTriggerListener::HandledPointerKinds() const {
  uint32_t kinds = PointerKindBit(PointerEventKind::Click) | PointerKindBit(PointerEventKind::Down) |
                   PointerKindBit(PointerEventKind::Up) | PointerKindBit(PointerEventKind::Enter) |
                   PointerKindBit(PointerEventKind::Exit) | PointerKindBit(PointerEventKind::Select) |
                   PointerKindBit(PointerEventKind::UpdateSelected);
  if (!onDrag.Empty()) kinds |= PointerKindBit(PointerEventKind::Drag);
  return kinds;
}

void EventTriggerListener::OnPointerClick(PointerEventData&) {
  if (onClick.Empty()) return;
  platform::GameObject* self = GetGameObject();
  // An object without a Button still gets its click: only a Button that is present and not
  // interactable stops it.
  if (auto* button = self->GetComponent<platform::Button>(); button && !button->Interactable()) return;
  onClick.Invoke(self);
}

void EventTriggerListener::OnPointerDown(PointerEventData&) { onDown.Invoke(GetGameObject()); }
void EventTriggerListener::OnPointerEnter(PointerEventData&) { onEnter.Invoke(GetGameObject()); }
void EventTriggerListener::OnPointerExit(PointerEventData&) { onExit.Invoke(GetGameObject()); }
void EventTriggerListener::OnPointerUp(PointerEventData&) { onUp.Invoke(GetGameObject()); }
void EventTriggerListener::OnSelect(PointerEventData&) { onSelect.Invoke(GetGameObject()); }
void EventTriggerListener::OnUpdateSelected(PointerEventData&) { onUpdateSelect.Invoke(GetGameObject()); }
void EventTriggerListener::OnDrag(PointerEventData& e) { onDrag.Invoke(e); }

}  // namespace SUIFW

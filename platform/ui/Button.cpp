/*
 * Sends a click with button 0, or a direct Press call, to the click handlers if the control
 * accepts input.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  _onClick.Invoke();
}

uint32_t Button::HandledPointerKinds() const {
  return Selectable::HandledPointerKinds() | PointerKindBit(PointerEventKind::Click);
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != 0) return;
  Press();
}

}  // namespace platform

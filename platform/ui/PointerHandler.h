#pragma once
// The side of a component that takes pointer and selection events. A component derives from it
// beside Component, says which kinds it takes in HandledPointerKinds, and overrides those calls.
// Every enabled handler on the receiving object gets the event, in component order.
//
//   class Knob : public Copyable<Knob>, public PointerHandler {
//     uint32_t HandledPointerKinds() const override { return PointerKindBit(PointerEventKind::Drag); }
//     void OnDrag(PointerEventData& e) override { Turn(e.delta.x); }
//   };

#include <cstdint>

#include "platform/ui/PointerEventData.h"

namespace platform {

class PointerHandler {
public:
  virtual ~PointerHandler() = default;

  // The kinds this handler takes, as PointerKindBit values or'ed together. May change at run
  // time (a listener takes drags only while it has a drag handler).
  virtual uint32_t HandledPointerKinds() const = 0;
  bool Handles(PointerEventKind kind) const { return (HandledPointerKinds() & PointerKindBit(kind)) != 0; }

  virtual void OnPointerEnter(PointerEventData&) {}
  virtual void OnPointerExit(PointerEventData&) {}
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  virtual void OnInitializePotentialDrag(PointerEventData&) {}
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}
  virtual void OnScroll(PointerEventData&) {}
  // Selection events carry the record of the pointer that caused them (a blank one otherwise).
  virtual void OnSelect(PointerEventData&) {}
  virtual void OnDeselect(PointerEventData&) {}
  virtual void OnUpdateSelected(PointerEventData&) {}

  // Calls the method for `kind`.
  void Dispatch(PointerEventKind kind, PointerEventData& data) {
    switch (kind) {
      case PointerEventKind::Enter: OnPointerEnter(data); break;
      case PointerEventKind::Exit: OnPointerExit(data); break;
      case PointerEventKind::Down: OnPointerDown(data); break;
      case PointerEventKind::Up: OnPointerUp(data); break;
      case PointerEventKind::Click: OnPointerClick(data); break;
      case PointerEventKind::InitializePotentialDrag: OnInitializePotentialDrag(data); break;
      case PointerEventKind::BeginDrag: OnBeginDrag(data); break;
      case PointerEventKind::Drag: OnDrag(data); break;
      case PointerEventKind::EndDrag: OnEndDrag(data); break;
      case PointerEventKind::Scroll: OnScroll(data); break;
      case PointerEventKind::Select: OnSelect(data); break;
      case PointerEventKind::Deselect: OnDeselect(data); break;
      case PointerEventKind::UpdateSelected: OnUpdateSelected(data); break;
    }
  }
};

}  // namespace platform

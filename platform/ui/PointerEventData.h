#pragma once
// What a pointer handler is told about one pointer (the mouse, or one finger): where it is, where
// it was pressed, how far it moved since the last event, and which objects took its press, drag
// and hover. Positions are canvas space (reference units, y up). One record lives per pointer for
// as long as the pointer is known, so handlers see the same record from press to release.

#include <cstdint>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {

// The kinds of event the event system sends. Handlers say which kinds they take; an event goes to
// the nearest object, from the one under the pointer up through its ancestors, that takes it.
enum class PointerEventKind : uint32_t {
  Enter,
  Exit,
  Down,
  Up,
  Click,
  InitializePotentialDrag,  // pressed on an object that may be dragged: stop any motion
  BeginDrag,
  Drag,
  EndDrag,
  Scroll,
  Select,
  Deselect,
  UpdateSelected,  // every frame, to the selected object
};

// The bit of one kind in a handler's mask.
constexpr uint32_t PointerKindBit(PointerEventKind kind) { return 1u << static_cast<uint32_t>(kind); }

struct PointerEventData {
  int pointerId = 0;  // kMousePointerId for the mouse, finger id + 1 for touches
  int button = 0;     // 0 primary
  Vec2 position{};
  Vec2 pressPosition{};
  Vec2 delta{};        // movement since the previous event of this pointer
  Vec2 scrollDelta{};  // Scroll: canvas units, y up
  bool pressed = false;
  bool dragging = false;
  bool eligibleForClick = false;  // cleared when the pointer strays from the press or a drag starts
  int clickCount = 0;             // 2 for a double tap
  double clickTime = 0;           // real time of the last click

  Weak<GameObject> pointerEnter;     // the object under the pointer
  Weak<GameObject> pointerPress;     // the object that took the press (gets up and click)
  Weak<GameObject> rawPointerPress;  // the object the press landed on
  Weak<GameObject> pointerDrag;      // the object that takes the drag
  Weak<GameObject> lastPress;        // the previous press, for double taps
  std::vector<Weak<GameObject>> hovered;  // the hover chain, from the object under the pointer up

  bool used = false;  // a handler may mark the event used; the system does not read it further
  void Use() { used = true; }
  // The object under the pointer, or null.
  GameObject* Enter() const { return pointerEnter.Get(); }
  GameObject* Press() const { return pointerPress.Get(); }
  GameObject* Drag() const { return pointerDrag.Get(); }
};

}  // namespace platform

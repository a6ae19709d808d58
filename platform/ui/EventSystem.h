#pragma once
// Turns the frame's mouse and touch input into pointer events on the UI, in the Pointer phase of
// every frame. Each press goes to the topmost element under the pointer (canvas sorting orders
// and canvas groups that let rays through are respected, see UIRaycaster) and bubbles up to the
// nearest ancestor that takes that kind of event, so a press on a button's label reaches the
// button. The rules, per pointer:
//   press    Down to the nearest handler; the object that took it (or the nearest click handler)
//            is the pressed object and gets Up on release wherever the pointer is then
//   click    on release, when the nearest click handler under the pointer is the pressed object
//            and the pointer never strayed more than ClickSlop from the press
//   drag     the nearest drag handler gets BeginDrag once the pointer moved DragThreshold, then
//            Drag on every move and EndDrag on release; a drag taken by another object than the
//            pressed one cancels the press (Up, no click), as a scrolled list does to its rows
//   hover    Enter/Exit to every object of the chain under the pointer that changed (the mouse
//            hovers; a finger enters on press and exits on release)
//   scroll   to the nearest scroll handler under the pointer
// With multi-touch off (Engine::MultiTouchEnabled), a pointer pressed while another is down is
// ignored until it is released. Only the primary mouse button presses.
//
// The selected object gets UpdateSelected every frame before the pointers are handled; input
// fields read their keys there. Back (Escape) raises OnBack unless a focused control took it.

#include <cstdint>
#include <string>

#include "platform/DelegateList.h"
#include "platform/Math.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class GameObject;
class PointerHandler;

class EventSystem {
public:
  // Registers the Pointer-phase hook and the test driver's tap/type/readText (once; the driver
  // hooks again when a test cleared them). Canvases call this when they wake.
  static void Install();
  static bool Installed();
  // Forgets every pointer and the selection (engine resets; a restarted frame count does it too).
  static void Reset();
  // Handles this frame's input now (what the hook runs).
  static void ProcessFrame();

  // [SECTION] Selection

  // The selected object, or null.
  static GameObject* Selected();
  // Selects `obj` (null: nothing): Deselect to the old one, then Select to the new one.
  static void SetSelected(GameObject* obj);
  static void SetSelected(GameObject* obj, PointerEventData& data);

  // [SECTION] Back key

  // Raised once per Back (Escape) press that no focused control took.
  static DelegateList<void()>& OnBack();
  // A focused control (an input field) took this frame's next Back press.
  static void ConsumeBack();

  // [SECTION] Tuning

  // Movement (canvas units) before a press becomes a drag. Default 10.
  static float DragThreshold();
  static void SetDragThreshold(float units);
  // Movement (canvas units) from the press beyond which the release is no click. Default 40.
  static float ClickSlop();
  static void SetClickSlop(float units);

  // [SECTION] Queries and dispatch

  // The record of a pointer the system knows (pressed, or the mouse), or null.
  static const PointerEventData* PointerData(int pointerId);
  // True when some known pointer is over a UI element.
  static bool IsPointerOverUI();
  // `start` or its nearest ancestor with an enabled handler of `kind`; null when none.
  static GameObject* HandlerFor(GameObject* start, PointerEventKind kind);
  // Sends `kind` to every enabled handler of it on `target`; false when there was none.
  static bool Execute(GameObject* target, PointerEventKind kind, PointerEventData& data);
  // Sends `kind` to HandlerFor(start, kind); returns that object, or null.
  static GameObject* ExecuteHierarchy(GameObject* start, PointerEventKind kind, PointerEventData& data);
};

}  // namespace platform

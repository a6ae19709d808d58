#pragma once
// The pointers held down right now, as a phone engine reports touches: each with its id, position,
// pressure and phase. Built from the frame's input events; the mouse reports its buttons.

#include <vector>

#include "platform/Math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;   // finger pointers only (the mouse is not a touch)
  Vec2 position{};    // canvas space
  float pressure = 1;
  TouchPhase phase = TouchPhase::Began;
};

class PointerState {
public:
  // The touches of this frame: held fingers, and those released this frame (phase Ended).
  static const std::vector<Touch>& Touches();
  // Whether mouse button 0..3 is held this frame.
  static bool MouseButton(int button);
  // The mouse position (canvas space).
  static Vec2 MousePosition();
  // Forgets every pointer (engine reset in tests).
  static void Clear();

private:
  static void Refresh();
};

}  // namespace platform

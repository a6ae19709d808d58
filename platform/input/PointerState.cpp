/*
 * Turns the frame's input events into held state: finger touches with phases, plus the mouse
 * position and buttons. Each getter calls Refresh first, which does its work once per frame number
 * and then reuses the result. Events must therefore be in the frame list before the first read;
 * ones pushed later in that frame are not picked up.
 */
#include "platform/input/PointerState.h"

#include <algorithm>

#include "platform/Time.h"
#include "platform/input/InputEvents.h"

namespace platform {

namespace {

struct State {
  // Matches no real frame number, so the first read refreshes even in frame 0.
  uint64_t frame = UINT64_MAX;
  std::vector<Touch> touches;
  bool buttons[4] = {false, false, false, false};
  Vec2 mouse{};
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void PointerState::Refresh() {
  State& s = S();
  if (s.frame == Time::FrameCount()) return;
  s.frame = Time::FrameCount();
  // Ended touches go; held ones are stationary until an event says otherwise.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : s.touches) t.phase = TouchPhase::Stationary;
  for (const InputEvent& e : InputEvents::Frame()) {
    if (e.type != InputEventType::PointerDown && e.type != InputEventType::PointerUp &&
        e.type != InputEventType::PointerMove)
      continue;
    if (e.pointerId == kMousePointerId) {
      s.mouse = e.position;
      if (e.button >= 0 && e.button < 4) {
        if (e.type == InputEventType::PointerDown) s.buttons[e.button] = true;
        if (e.type == InputEventType::PointerUp) s.buttons[e.button] = false;
      }
      continue;
    }
    const int finger = e.pointerId - 1;
    auto it = std::find_if(s.touches.begin(), s.touches.end(), [finger](const Touch& t) { return t.fingerId == finger; });
    if (e.type == InputEventType::PointerDown) {
      // A finger pressed again while still listed restarts its entry, keeping one touch per id.
      if (it == s.touches.end()) s.touches.push_back({finger, e.position, 1, TouchPhase::Began});
      else *it = {finger, e.position, 1, TouchPhase::Began};
    } else if (it != s.touches.end()) {
      it->position = e.position;
      if (e.type == InputEventType::PointerUp) it->phase = TouchPhase::Ended;
      else if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    }
  }
}

const std::vector<Touch>& PointerState::Touches() {
  Refresh();
  return S().touches;
}

bool PointerState::MouseButton(int button) {
  Refresh();
  return button >= 0 && button < 4 && S().buttons[button];
}

Vec2 PointerState::MousePosition() {
  Refresh();
  return S().mouse;
}

// Also resets the frame number, so a read later in the same frame goes through the event list
// again.
void PointerState::Clear() { S() = State{}; }

}  // namespace platform

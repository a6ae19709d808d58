#include "core/GL_Input.h"

#include "platform/input/PointerState.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace {
// A finger counts as moved after more than 20 pixels in one frame (squared: 400).
constexpr float kMoveThresholdSq = 400;
}  // namespace

const GL_Input::Finger* GL_Input::GetFinger(int index) const {
  for (const Finger& f : _fingers)
    if (f.index == index && f.isSet) return &f;
  return nullptr;
}

GL_Input::Finger& GL_Input::Refresh(int index, Vec2 position, float pressure) {
  Finger* finger = nullptr;
  for (Finger& f : _fingers)
    if (f.index == index) finger = &f;
  if (!finger) {
    _fingers.push_back(Finger{});
    finger = &_fingers.back();
    finger->index = index;
  }
  if (!finger->isSet) {
    finger->isDown = true;
    finger->lastPosition = position;
  } else {
    finger->isDown = false;
    finger->lastPosition = finger->position;
  }
  finger->isSet = true;
  finger->isStale = false;
  finger->position = position;
  finger->pressure = pressure;
  finger->isMoved = (position - finger->lastPosition).SqrMagnitude() > kMoveThresholdSq;
  return *finger;
}

void GL_Input::DoUpdate() {
  if (Current() != this) return;  // only the live tracker counts
  // (1) Fingers released last frame are forgotten; every finger is stale until refreshed.
  for (Finger& f : _fingers) {
    if (f.isUp) {
      f.isSet = false;
      f.isUp = false;
    }
    f.isDown = false;
    f.isStale = true;
  }
  // (2) Touches refresh their fingers; without touches, pressed mouse buttons do.
  bool anyTouch = false;
  for (const Touch& t : PointerState::Touches()) {
    if (t.phase == TouchPhase::Ended) continue;
    anyTouch = true;
    Refresh(t.fingerId, t.position, t.pressure);
  }
  if (!anyTouch) {
    Vec2 mouse = PointerState::MousePosition();
    Vec2 size = Screen::IsOpen() ? Screen::CanvasSize() : Vec2{720, 1280};
    bool inside = mouse.x >= 0 && mouse.y >= 0 && mouse.x <= size.x && mouse.y <= size.y;
    for (int button = 0; button < 4; ++button)
      if (inside && PointerState::MouseButton(button)) Refresh(~button, mouse, 1);
  }
  // (3) The last-listed finger still set but not refreshed is up (one per frame).
  for (auto it = _fingers.rbegin(); it != _fingers.rend(); ++it)
    if (it->isSet && it->isStale) {
      it->isUp = true;
      break;
    }
}

/*
 * Collects input into one list per frame and keeps what outlives it: the last pointer position,
 * the press flag and the text input request. Injected events wait in a queue until BeginFrame
 * empties the old list and sends them through Push, the path platform events take too, so both
 * update the pointer alike. Platform events must be pushed after BeginFrame, which would otherwise
 * wipe them.
 */
#include "platform/input/InputEvents.h"

#include <utility>

namespace platform {

namespace {
struct State {
  std::vector<InputEvent> frame;
  std::vector<InputEvent> pending;
  Vec2 pointer{};
  bool pressed = false;
  bool textInput = false;
  Rect textArea{};
  bool textInputChanged = false;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

InputEvent InputEvent::Down(Vec2 p, int pointerId) {
  InputEvent e;
  e.type = InputEventType::PointerDown;
  e.position = p;
  e.pointerId = pointerId;
  return e;
}

// Borrows Down's fields and swaps the type; button stays 0, so Push clears the press flag on it.
InputEvent InputEvent::Up(Vec2 p, int pointerId) {
  InputEvent e = Down(p, pointerId);
  e.type = InputEventType::PointerUp;
  return e;
}

InputEvent InputEvent::Move(Vec2 p, int pointerId) {
  InputEvent e = Down(p, pointerId);
  e.type = InputEventType::PointerMove;
  return e;
}

InputEvent InputEvent::Key(InputKey key, int keyCode) {
  InputEvent e;
  e.type = InputEventType::KeyDown;
  e.key = key;
  e.keyCode = keyCode;
  return e;
}

InputEvent InputEvent::Text(std::string utf8) {
  InputEvent e;
  e.type = InputEventType::TextInput;
  e.text = std::move(utf8);
  return e;
}

// Refers to the live list: a Push while iterating can reallocate it, and BeginFrame empties it.
const std::vector<InputEvent>& InputEvents::Frame() { return S().frame; }
void InputEvents::Inject(InputEvent event) { S().pending.push_back(std::move(event)); }
size_t InputEvents::PendingCount() { return S().pending.size(); }
Vec2 InputEvents::PointerPosition() { return S().pointer; }
bool InputEvents::PointerPressed() { return S().pressed; }

void InputEvents::RequestTextInput(bool on, Rect area) {
  State& s = S();
  // Repeating an identical request raises no change, but on and then off before the flag is taken
  // still reports one.
  if (s.textInput != on || !(s.textArea == area)) s.textInputChanged = true;
  s.textInput = on;
  s.textArea = area;
}
bool InputEvents::TextInputRequested() { return S().textInput; }
Rect InputEvents::TextInputArea() { return S().textArea; }
bool InputEvents::TakeTextInputChange() { return std::exchange(S().textInputChanged, false); }

void InputEvents::BeginFrame() {
  State& s = S();
  s.frame.clear();
  auto pending = std::move(s.pending);
  // A moved-from vector has no guaranteed content; clearing it ensures nothing is delivered twice.
  s.pending.clear();
  for (auto& e : pending) Push(std::move(e));
}

void InputEvents::Push(InputEvent event) {
  State& s = S();
  switch (event.type) {
    case InputEventType::PointerDown:
      s.pointer = event.position;
      if (event.button == 0) s.pressed = true;
      break;
    case InputEventType::PointerUp:
      s.pointer = event.position;
      if (event.button == 0) s.pressed = false;
      break;
    case InputEventType::PointerMove: s.pointer = event.position; break;
    default: break;
  }
  s.frame.push_back(std::move(event));
}

void InputEvents::Clear() { S() = State{}; }

}  // namespace platform

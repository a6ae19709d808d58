#pragma once
// What the player did this frame, as plain values: pointer presses, moves and releases in canvas
// space (reference pixels, y up), keys, typed text and IME composition. The frame backend fills it
// at the start of each frame; the pointer and input-field systems read it during the frame.
// Tests and scripts inject events, which the next frame delivers in the order they were injected.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace platform {

enum class InputEventType {
  PointerDown,
  PointerUp,
  PointerMove,
  Scroll,       // wheel or trackpad: `delta` in canvas units, y up
  KeyDown,
  KeyUp,
  TextInput,    // committed text (UTF-8) in `text`
  TextEditing,  // IME composition: `text`, caret at `editStart`, `editLength` selected
};

// Keys the UI cares about; everything else is Other with the backend's key code in `keyCode`.
enum class InputKey { Other, Back, Enter, Backspace, Delete, Tab, Left, Right, Up, Down, Home, End };

// The mouse is pointer 0 with its button in `button`; touches use their finger id + 1.
constexpr int kMousePointerId = 0;

struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  Vec2 position{};     // canvas space; pointer events only
  int pointerId = kMousePointerId;
  int button = 0;      // 0 left / primary, 1 middle, 2 right
  Vec2 delta{};        // Scroll
  InputKey key = InputKey::Other;
  int keyCode = 0;     // the backend's key code, for KeyDown/KeyUp
  std::string text;    // TextInput, TextEditing
  int editStart = 0;
  int editLength = 0;

  // A press at `p` in canvas space.
  static InputEvent Down(Vec2 p, int pointerId = kMousePointerId);
  // A release at `p` in canvas space.
  static InputEvent Up(Vec2 p, int pointerId = kMousePointerId);
  // A move to `p` in canvas space.
  static InputEvent Move(Vec2 p, int pointerId = kMousePointerId);
  // A key press.
  static InputEvent Key(InputKey key, int keyCode = 0);
  // Committed text.
  static InputEvent Text(std::string utf8);
};

class InputEvents {
public:
  // The events of the current frame, oldest first.
  static const std::vector<InputEvent>& Frame();
  // Queues an event for the next frame (tests, scripts, the test driver).
  static void Inject(InputEvent event);
  // Number of queued events not yet delivered.
  static size_t PendingCount();

  // The last pointer position seen (canvas space), and whether the primary pointer is down.
  static Vec2 PointerPosition();
  static bool PointerPressed();

  // Text input wanted by the focused input field: the backend turns the on-screen keyboard / IME
  // on inside `area` (canvas space, for placing the candidate window), or off.
  static void RequestTextInput(bool on, Rect area = {});
  static bool TextInputRequested();
  static Rect TextInputArea();
  // Changes since the backend last applied the request; the backend clears it.
  static bool TakeTextInputChange();

  // [SECTION] Backend side

  // Starts a frame: drops last frame's events and delivers the injected ones.
  static void BeginFrame();
  // Appends an event read from the platform to the current frame.
  static void Push(InputEvent event);
  // Drops every event and request (engine reset in tests).
  static void Clear();
};

}  // namespace platform

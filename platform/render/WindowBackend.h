#pragma once
// The frame backend of the desktop window: reads SDL events once a frame. Quitting or closing
// the window asks the engine to stop; minimising, hiding, losing the keyboard focus or going to
// the background pauses the app, and restoring or regaining the focus resumes it; resizing
// refits the canvas (letterboxed) and draws again; pointer, key and text events go into
// InputEvents in canvas space. Injected events (the test driver) are delivered first. Present
// shows the frame when one was drawn (unchanged frames are skipped); an exposed window draws
// again.

#include <cstdint>
#include <map>
#include <string>

#include "platform/Engine.h"
#include "platform/Math.h"

namespace platform {

// A platform event as the OS would send it, for exercising the window path without a display.
struct SimulatedWindowEvent {
  enum class Kind {
    Quit, Minimized, Restored, FocusLost, FocusGained, EnterBackground, EnterForeground,
    MouseDown, MouseUp, MouseMove, Escape, Text
  };
  Kind kind = Kind::Quit;
  Vec2 windowPosition{};  // mouse events, in window coordinates
  std::string text;       // Text
};

class WindowBackend : public FrameBackend {
public:
  WindowBackend();
  // Queues `event` in SDL's event queue, to be read by the next PollEvents; false when SDL refuses.
  static bool Simulate(const SimulatedWindowEvent& event);
  // Reads every pending SDL event into the engine and InputEvents.
  void PollEvents() override;
  // Shows the rendered frame.
  void Present() override;
  bool IsHeadless() const override { return false; }

private:
  void ApplyTextInputRequest();
  int PointerIdForFinger(int64_t finger);

  std::map<int64_t, int> _fingers;  // SDL finger id -> pointer id
};

}  // namespace platform

#pragma once
// The touch tracker: which fingers (or mouse buttons) are down, moved or released this frame,
// for the quiz and the interstitial. The game root calls DoUpdate once per frame.

#include <vector>

#include "core/PersistentSingleton.h"
#include "platform/Math.h"

class GL_Input : public PersistentSingleton<GL_Input> {
public:
  struct Finger {
    int index = 0;            // finger id, or ~button for a mouse button
    platform::Vec2 position{};
    platform::Vec2 lastPosition{};
    float pressure = 1;
    bool isSet = false;       // tracked this frame
    bool isDown = false;      // pressed this frame
    bool isUp = false;        // released this frame
    bool isStale = false;     // not refreshed this frame
    bool isMoved = false;     // travelled more than 20 pixels in one frame
  };

  // Refreshes the fingers from the engine's touches (or mouse buttons); only on the live instance.
  void DoUpdate();
  const std::vector<Finger>& Fingers() const { return _fingers; }
  // The finger with this index, or null.
  const Finger* GetFinger(int index) const;

private:
  Finger& Refresh(int index, platform::Vec2 position, float pressure);
  std::vector<Finger> _fingers;
};

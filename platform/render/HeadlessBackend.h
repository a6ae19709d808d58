#pragma once
// The frame backend of headless runs: no window, no platform events; each frame delivers the
// events injected through InputEvents::Inject, so tests and scripts can tap and type.

#include "platform/Engine.h"

namespace platform {

class HeadlessBackend : public FrameBackend {
public:
  // Starts the frame's input buffer with the injected events.
  void PollEvents() override;
  bool IsHeadless() const override { return true; }
};

}  // namespace platform

#pragma once
// Steps engine frames until something a test waits for has happened, letting the network catch
// up between frames. Bounded by a frame count, never by wall time.

#include <functional>

#include "platform/Engine.h"
#include "platform/net/HttpClient.h"

namespace iqtest {

// Runs frames of 1/40 s until `done` holds (true) or `maxFrames` have run (false). Between
// frames it waits up to 20 ms for socket activity of running exchanges.
inline bool PumpFramesUntil(const std::function<bool()>& done, int maxFrames = 1000) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    platform::Engine::Instance().RunFrames(1, 0.025f);
    if (done()) return true;
    platform::HttpClient::WaitForActivity(20);
  }
  return done();
}

}  // namespace iqtest

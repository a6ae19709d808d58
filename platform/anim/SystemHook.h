#pragma once
// The frame hook of one engine system (animations, tweens, particles), added on first use.
// The hook is deliberately not persistent: an engine reset drops it, and the next Ensure tells
// the system so, which then forgets everything left over from before the reset.

#include <functional>
#include <memory>

#include "platform/Engine.h"

namespace platform {

class SystemHook {
public:
  // Makes sure `fn` runs every frame in `phase`. Returns true when the hook was added now (first
  // use, or the previous one was dropped by a reset); the caller then drops its stale state.
  bool Ensure(FramePhase phase, const char* name, std::function<void()> fn) {
    if (!_token.expired()) return false;
    auto token = std::make_shared<char>(0);
    _token = token;
    Engine::Instance().AddHook(phase, name, [token, fn = std::move(fn)] { fn(); });
    return true;
  }

  // True when the hook is not running: never added, or dropped by a reset.
  bool Dropped() const { return _token.expired(); }

private:
  std::weak_ptr<char> _token;  // lives exactly as long as the hook's function
};

}  // namespace platform

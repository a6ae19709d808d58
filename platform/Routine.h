#pragma once
// Multi-frame routines on C++20 coroutines. A routine is started on a host component and
// resumed by the frame loop when what it waits for is due; it ends when its body returns, when
// it is stopped, or when its host is destroyed or its host's object is deactivated.
//
//   platform::Routine Blink(Image* img) {
//     for (int i = 0; i < 3; ++i) { img->SetAlpha(0); co_await WaitSeconds{0.2f}; img->SetAlpha(1); co_await NextFrame{}; }
//   }
//   host->StartRoutine(Blink(img));
//
// Routine parameters are copied into the coroutine frame; do not capture references to locals
// that die before the routine ends (lambda coroutines must not capture by reference).

#include <coroutine>
#include <functional>
#include <memory>

#include "platform/Object.h"

namespace platform {

class Component;
struct RoutineState;

// Resume on the next frame.
struct NextFrame {};
// Resume once this many seconds of scaled game time have passed (counted from the next frame).
struct WaitSeconds {
  float seconds;
};
// Resume once this many seconds of real time have passed, whatever the time scale.
struct WaitRealSeconds {
  float seconds;
};
// Resume on the first frame (from the next one on) where the condition holds.
// g++ 12 destroys temporaries of a co_await operand twice. So this object is trivially
// destructible (the awaiting routine takes over the heap copy of the condition), and a condition
// that owns something (a lambda holding a shared_ptr) must be named before the co_await:
//   co_await WaitUntil{[this] { return _ready; }};          // fine: captures nothing it owns
//   auto done = [req] { return req->isDone(); };             // req is a shared_ptr
//   co_await WaitUntil{done};                                // fine: `done` is not a temporary
struct WaitUntil {
  template <class F>
  WaitUntil(F&& condition) : _condition(new std::function<bool()>(std::forward<F>(condition))) {}
  std::function<bool()>* _condition;
};

class Routine {
public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Wait {
    enum class Kind { None, Frame, Scaled, Real, Until, Child };
    Kind kind = Kind::None;
    float remaining = 0;
    uint64_t frame = 0;  // the frame in which the wait began; it is not checked in that frame
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> child;
  };

  struct promise_type {
    Wait wait;
    RoutineState* state = nullptr;
    bool failed = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Awaiter {
      bool ready = false;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(WaitSeconds w);
    Awaiter await_transform(WaitRealSeconds w);
    Awaiter await_transform(WaitUntil w);
    // Awaiting another routine runs it on the same host; this one resumes after it ends.
    Awaiter await_transform(Routine&& child);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : _h(o._h) { o._h = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Gives up ownership of the coroutine (the runner takes it).
  Handle Release() {
    Handle h = _h;
    _h = nullptr;
    return h;
  }
  bool IsEmpty() const { return !_h; }

private:
  explicit Routine(Handle h) : _h(h) {}
  Handle _h = nullptr;
};

// Refers to a started routine; stays valid (and reads not running) after it ends.
class RoutineHandle {
public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : _state(std::move(s)) {}
  // True while the routine has not ended or been stopped.
  bool IsRunning() const;
  const std::weak_ptr<RoutineState>& State() const { return _state; }

private:
  std::weak_ptr<RoutineState> _state;
};

// The scheduler behind Component::StartRoutine; the frame loop calls Step once per frame.
class RoutineRunner {
public:
  // Starts `routine` on `host` (may be null for a host-less routine) and runs it to its first wait.
  static RoutineHandle Start(Routine routine, Component* host);
  // Stops the routine; a null or ended handle does nothing.
  static void Stop(const RoutineHandle& handle);
  // Stops every routine hosted by `host`.
  static void StopAll(const Component* host);
  // Resumes every routine whose wait is due. Called by the frame loop.
  static void Step(uint64_t frame, float dt, float unscaledDt);
  // Number of routines currently alive (for tests and diagnostics).
  static size_t RunningCount();
  // Stops everything (engine reset).
  static void Clear();
};

}  // namespace platform

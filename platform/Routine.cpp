/*
 * Runs coroutines frame by frame. Start takes the coroutine out of its Routine, wraps it in a
 * shared RoutineState, adds that to one list and resumes it up to its first suspension, where an
 * await_transform overload has written the wait into the promise. Step later tests the waits
 * through IsDue and resumes the routines that are due. Finish ends a routine together with the
 * child it awaits, while its list entry stays until the end of Step or until Clear.
 */
#include "platform/Routine.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/Component.h"
#include "platform/base/Log.h"
#include "platform/Time.h"

namespace platform {

// One started routine. Children are routines this one awaits; stopping it stops them.
struct RoutineState {
  Routine::Handle handle;
  Weak<Component> host;
  // Tells a host-less routine from one whose host is gone, since the weak reference reads null in
  // both cases.
  bool hasHost = false;
  bool finished = false;
  bool running = false;  // inside resume(): destroying the frame must wait until it returns
  // Weak, because the awaiting frame already owns the state through wait.child; Finish uses it to
  // pass a stop down to the child.
  std::weak_ptr<RoutineState> child;
};

namespace {

std::vector<std::shared_ptr<RoutineState>>& List() {
  static std::vector<std::shared_ptr<RoutineState>> list;
  return list;
}

RoutineState* g_current = nullptr;  // the state being resumed, for nested starts

// Absorbs the rounding left by repeated float subtraction, so a tiny remainder does not cost a
// wait one more frame.
constexpr float kEpsilon = 1e-5f;

void DestroyFrame(RoutineState& s) {
  if (s.handle && !s.running) {
    s.handle.destroy();
    s.handle = nullptr;
  }
}

// Sets the flag before cleaning up, so a destructor in the frame that stops this same routine
// again returns at once. A routine that stops itself is still running, so its frame survives this
// call and Resume frees it afterwards.
void Finish(RoutineState& s) {
  if (s.finished) return;
  s.finished = true;
  if (auto c = s.child.lock()) Finish(*c);
  DestroyFrame(s);
}

// Runs the routine until its next wait or its end.
void Resume(const std::shared_ptr<RoutineState>& s) {
  RoutineState* outer = g_current;
  g_current = s.get();
  s->running = true;
  s->handle.resume();
  s->running = false;
  g_current = outer;
  if (s->finished || s->handle.done() || s->handle.promise().failed) {
    s->finished = false;  // let Finish run its cleanup once
    Finish(*s);
  }
}

// Counts timed waits down as a side effect, so it may run only once per routine and frame. With dt
// 0.1, a 0.2 second wait begun in frame 5 is not counted in frame 5, drops to 0.1 in frame 6 and
// is due in frame 7.
bool IsDue(RoutineState& s, uint64_t frame, float dt, float unscaledDt) {
  Routine::Wait& w = s.handle.promise().wait;
  if (frame <= w.frame) return false;
  switch (w.kind) {
    case Routine::Wait::Kind::None:
    case Routine::Wait::Kind::Frame: return true;
    case Routine::Wait::Kind::Scaled: w.remaining -= dt; return w.remaining <= kEpsilon;
    case Routine::Wait::Kind::Real: w.remaining -= unscaledDt; return w.remaining <= kEpsilon;
    case Routine::Wait::Kind::Until: return !w.condition || w.condition();
    case Routine::Wait::Kind::Child: return !w.child || w.child->finished;
  }
  return true;
}

}  // namespace

// Rethrows the current exception only to read its type and message. Nothing leaves the coroutine,
// so Step goes on with the other routines, and the failed flag makes Resume finish this one.
void Routine::promise_type::unhandled_exception() {
  failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(Cat("routine stopped by an exception: ", e.what()));
  } catch (...) {
    Log::Error("routine stopped by an unknown exception");
  }
}

static Routine::promise_type::Awaiter Suspend(Routine::Wait& wait, Routine::Wait::Kind kind, float seconds = 0) {
  // Drops the previous condition and child as well, so callers must fill those in after this call.
  wait = Routine::Wait{};
  wait.kind = kind;
  wait.remaining = seconds;
  wait.frame = Time::FrameCount();
  return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
  return Suspend(wait, Wait::Kind::Frame);
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
  return Suspend(wait, Wait::Kind::Scaled, w.seconds);
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
  return Suspend(wait, Wait::Kind::Real, w.seconds);
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  // Takes over the heap copy made by WaitUntil, which has no destructor to free it.
  std::unique_ptr<std::function<bool()>> condition(w._condition);
  Awaiter a = Suspend(wait, Wait::Kind::Until);
  wait.condition = std::move(*condition);
  return a;
}
// The child runs at once, up to its first wait. If it has already ended or could not start, the
// parent carries on without suspending. Otherwise the child sits behind its parent in the list, so
// when Step ends the child in frame 7, the parent resumes in frame 8.
Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& child) {
  Component* host = state ? state->host.Get() : nullptr;
  RoutineHandle h = RoutineRunner::Start(std::move(child), host);
  auto cs = h.State().lock();
  if (!cs || cs->finished) return {true};
  Awaiter a = Suspend(wait, Wait::Kind::Child);
  wait.child = cs;
  if (state) state->child = cs;
  return a;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_h) _h.destroy();
    _h = o._h;
    o._h = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (_h) _h.destroy();
}

bool RoutineHandle::IsRunning() const {
  auto s = _state.lock();
  return s && !s->finished;
}

RoutineHandle RoutineRunner::Start(Routine routine, Component* host) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (host && (!host->IsAlive() || host->IsDestroyRequested())) {
    Log::Warning(Cat("StartRoutine on a destroyed component (", host->TypeName(), "): not started"));
    // Release gave up ownership of the frame, so a refused start has to free it here.
    h.destroy();
    return {};
  }
  auto s = std::make_shared<RoutineState>();
  s->handle = h;
  s->host = Weak<Component>(host);
  s->hasHost = host != nullptr;
  h.promise().state = s.get();
  // Listed before the first resume, so a StopAll called from the body finds it and a child it
  // awaits lands behind it.
  List().push_back(s);
  Resume(s);
  return RoutineHandle(s);
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
  if (auto s = handle.State().lock()) Finish(*s);
}

void RoutineRunner::StopAll(const Component* host) {
  for (auto& s : List())
    if (s->hasHost && s->host.GetUnchecked() == host) Finish(*s);
}

void RoutineRunner::Step(uint64_t frame, float dt, float unscaledDt) {
  auto& list = List();
  const size_t n = list.size();  // routines started during this pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    // Holds its own reference, because a resumed body may start routines and so reallocate the
    // list.
    std::shared_ptr<RoutineState> s = list[i];
    if (s->finished) continue;
    if (s->hasHost && !s->host) {
      Finish(*s);
      continue;
    }
    if (IsDue(*s, frame, dt, unscaledDt)) Resume(s);
  }
  // A frame destroyed while it was running is freed now.
  for (auto& s : list)
    if (s->finished) DestroyFrame(*s);
  std::erase_if(list, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

// Stopped routines can stay listed until the next Step, hence the filter.
size_t RoutineRunner::RunningCount() {
  return std::count_if(List().begin(), List().end(), [](auto& s) { return !s->finished; });
}

void RoutineRunner::Clear() {
  // Takes the entries out first, so a frame's destructors that start routines do not grow the list
  // being walked.
  auto list = std::move(List());
  List().clear();
  for (auto& s : list) Finish(*s);
}

}  // namespace platform

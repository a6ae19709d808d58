#pragma once
// Deferred and repeated calls, and a shared host for multi-frame routines. Everything lives on
// one ToolScript component on a persistent object "MethodExeTool", made on first use.
//
//   MethodExeTool::Invoke(MethodExeTool::Handler(this, &GL_PlayerData::RetryLogin), 5);
//   MethodExeTool::Loop(handler, 5, -1);     // next frame, then every 5 s until CancelInvoke
//   MethodExeTool::StartRoutine(LoadAll());  // a routine that outlives any screen
//
// Pending calls are advanced by the component's Update (scaled time), at most one call per frame.

#include <functional>

#include "platform/Delegate.h"
#include "platform/Routine.h"

class ToolScript;

struct MethodExeTool {
  // A pending call. A handler with repeat 0 is complete and is dropped after the frame's walk.
  struct InvokeHandler {
    // The callback; two handlers are the same key when they have the same target and method.
    using Handler = platform::Delegate<void()>;

    Handler method;
    float curTime = 0;     // seconds accumulated towards the next call
    float repeatTime = 1;  // seconds between calls
    int repeat = 1;        // calls still to make; negative: without end
    bool IsComplete() const { return repeat == 0; }
  };
  using Handler = InvokeHandler::Handler;

  // The shared component, made on first use (again after its object was destroyed).
  static ToolScript& script();

  // Runs `routine` on the shared component; the handle stops it.
  static platform::RoutineHandle StartRoutine(platform::Routine routine);
  // Stops a routine started here; a null or ended handle does nothing.
  static void StopRoutine(const platform::RoutineHandle& handle);

  // Calls `method` once after `time` seconds; replaces a pending handler of the same callback.
  static void Invoke(Handler method, float time);
  // Calls `method` on the next frame, then every `time` seconds, `repeat` times in all (-1: until
  // cancelled); replaces a pending handler of the same callback.
  static void Loop(Handler method, float time, int repeat);
  // Drops the pending handler of `method`, if any.
  static void CancelInvoke(const Handler& method);
  // Calls `action` once after `intervalTime` seconds of real time, whatever the time scale.
  static void InvokeDT(std::function<void()> action, float intervalTime);
};

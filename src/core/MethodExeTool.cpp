/*
 * Keeps one component alive across scene loads and hands it two kinds of work: callback handlers,
 * which its own list counts down, and coroutines, which the routine runner drives. Calls that
 * schedule something go through script(), which makes the host on demand; cancelling and stopping
 * do not, so they never create it.
 */
#include "core/MethodExeTool.h"

#include "core/ToolScript.h"
#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"

namespace {

platform::Weak<ToolScript>& Slot() {
  static platform::Weak<ToolScript> slot;
  return slot;
}

// The action is a by-value parameter, so the coroutine's own frame keeps it alive across the wait.
platform::Routine CallAfterRealSeconds(std::function<void()> action, float seconds) {
  co_await platform::WaitRealSeconds{seconds};
  if (action) action();
}

}  // namespace

ToolScript& MethodExeTool::script() {
  if (ToolScript* s = Slot().Get(); s && !s->IsDestroyRequested()) return *s;
  platform::GameObject* obj = platform::GameObject::Create("MethodExeTool");
  platform::SceneManager::DontDestroyOnLoad(obj);
  ToolScript* s = obj->AddComponent<ToolScript>();
  Slot() = platform::Weak<ToolScript>(s);
  return *s;
}

platform::RoutineHandle MethodExeTool::StartRoutine(platform::Routine routine) {
  return script().StartRoutine(std::move(routine));
}

void MethodExeTool::StopRoutine(const platform::RoutineHandle& handle) { platform::RoutineRunner::Stop(handle); }

namespace {
// Callers test this before script(), so an empty callback does not even create the host object.
bool Usable(const MethodExeTool::Handler& method, const char* what) {
  if (method) return true;
  platform::Log::Warning(platform::Cat("*****MethodExeTool.", what, ": empty callback; nothing scheduled"));
  return false;
}
}  // namespace

void MethodExeTool::Invoke(Handler method, float time) {
  if (!Usable(method, "Invoke")) return;
  script().SetHandler(InvokeHandler{std::move(method), 0, time, 1});
}

void MethodExeTool::Loop(Handler method, float time, int repeat) {
  if (!Usable(method, "Loop")) return;
  // Starts full, so the first call comes on the next frame.
  script().SetHandler(InvokeHandler{std::move(method), time, time, repeat});
}

void MethodExeTool::CancelInvoke(const Handler& method) {
  if (ToolScript* s = Slot().Get()) s->RemoveHandler(method);
}

// This bypasses the handler list and drops the routine handle, so CancelInvoke cannot reach the
// call.
void MethodExeTool::InvokeDT(std::function<void()> action, float intervalTime) {
  script().StartRoutine(CallAfterRealSeconds(std::move(action), intervalTime));
}

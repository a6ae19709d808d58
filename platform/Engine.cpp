#include "platform/Engine.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

#include "platform/AssetLoader.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/JavaBridge.h"
#include "platform/input/InputEvents.h"
#include "platform/input/PointerState.h"
#include "platform/base/Log.h"
#include "platform/Routine.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace platform {

namespace {

// Runs one piece of game code; an escaped exception is logged with where it came from and the
// frame goes on.
template <class F>
void Guarded(const char* what, const std::string& who, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(Cat(what, " of ", who, " threw: ", e.what()));
  } catch (...) {
    Log::Error(Cat(what, " of ", who, " threw an unknown exception"));
  }
}

}  // namespace

// Java messages go to the active object of that name; each of its components may take them.
// A handler that throws is logged like any other game code, and the messages after it still
// arrive; it counts as handled, since it was the method's receiver.
static bool DispatchToNamedObject(const std::string& object, const std::string& method, const std::string& text) {
  GameObject* target = GameObject::FindGlobal(object);
  if (!target) return false;
  bool handled = false;
  for (size_t i = 0; i < target->Components().size(); ++i) {
    Component* c = target->Components()[i].get();
    if (c->IsDestroyRequested()) continue;
    bool took = true;
    Guarded("message handler", Cat(c->TypeName(), ".", method), [&] { took = c->ReceiveMessage(method, text); });
    handled = handled || took;
  }
  return handled;
}

Engine& Engine::Instance() {
  // Never destroyed, so objects released while the process exits still find it.
  static Engine* engine = [] {
    JavaBridge::SetMessageDispatcher(&DispatchToNamedObject);
    return new Engine();
  }();
  return *engine;
}

// [SECTION] Running

void Engine::Tick(float unscaledDt) {
  _inFrame = true;
  Time::BeginFrame(unscaledDt);
  // The frame's input starts with what was injected; the backend then adds what the platform saw.
  InputEvents::BeginFrame();
  if (_backend) _backend->PollEvents();
  // Finished loads first, so a load asked for by a message handler completes on a later frame.
  AssetLoader::Pump();
  JavaBridge::DeliverMessages();
  RunHooks(FramePhase::Events);
  RunHooks(FramePhase::Pointer);
  UpdateComponents(Time::DeltaTime());
  RoutineRunner::Step(Time::FrameCount(), Time::DeltaTime(), Time::UnscaledDeltaTime());
  RunHooks(FramePhase::Animation);
  RunHooks(FramePhase::Tweens);
  RunHooks(FramePhase::Layout);
  RunHooks(FramePhase::Render);
  if (_backend) _backend->Present();
  RunHooks(FramePhase::EndOfFrame);
  FlushDestroyQueue();
  SceneManager::Step();
  FlushDestroyQueue();
  CompactComponents();
  _inFrame = false;
  if (_quit && !_quitNotified) {
    _quitNotified = true;
    ForEachComponent([](Component* c) { Guarded("OnApplicationQuit", c->TypeName(), [c] { c->OnApplicationQuit(); }); });
  }
}

void Engine::RunFrames(int frames, float dt) {
  if (dt <= 0) dt = 1.0f / static_cast<float>(_targetFrameRate);
  for (int i = 0; i < frames && !_quit; ++i) Tick(dt);
}

int Engine::RunRealtime() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!_quit) {
    auto frameStart = Clock::now();
    float dt = std::chrono::duration<float>(frameStart - last).count();
    last = frameStart;
    // A long stall (debugger, suspended window) must not turn into one huge step.
    Tick(std::clamp(dt, 0.0f, 0.25f));
    auto budget = std::chrono::duration<double>(1.0 / _targetFrameRate);
    auto next = frameStart + std::chrono::duration_cast<Clock::duration>(budget);
    std::this_thread::sleep_until(next);
  }
  return _exitCode;
}

void Engine::RequestQuit(int exitCode) {
  if (!_quit) _exitCode = exitCode;
  _quit = true;
}

void Engine::SetBackend(std::unique_ptr<FrameBackend> backend) { _backend = std::move(backend); }

void Engine::NotifyPause(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  ForEachComponent([paused](Component* c) {
    Guarded("OnApplicationPause", c->TypeName(), [c, paused] { c->OnApplicationPause(paused); });
  });
}

// [SECTION] Phase hooks

Engine::HookId Engine::AddHook(FramePhase phase, std::string name, std::function<void()> fn, bool persistent) {
  HookId id = _nextHook++;
  _hooks.push_back(Hook{id, phase, std::move(name), std::move(fn), persistent});
  return id;
}

void Engine::RemoveHook(HookId id) {
  // Cleared in place, so removing a hook from inside a hook is safe; compacted by RunHooks.
  for (auto& h : _hooks)
    if (h.id == id) h.fn = nullptr;
}

void Engine::RunHooks(FramePhase phase) {
  for (size_t i = 0; i < _hooks.size(); ++i) {
    if (_hooks[i].phase != phase || !_hooks[i].fn) continue;
    auto fn = _hooks[i].fn;  // the hook may add hooks and reallocate the list
    Guarded("frame hook", _hooks[i].name, fn);
  }
  std::erase_if(_hooks, [](const Hook& h) { return !h.fn; });
}

// [SECTION] Objects

void Engine::UpdateComponents(float dt) {
  const size_t n = _components.size();  // components added during this phase start next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = _components[i];
    if (!c || c->_started || c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
    c->_started = true;
    Guarded("Start", c->TypeName(), [c] { c->Start(); });
  }
  for (size_t i = 0; i < n; ++i) {
    Component* c = _components[i];
    if (!c || !c->_started || c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
    Guarded("Update", c->TypeName(), [c, dt] { c->Update(dt); });
  }
}

size_t Engine::ComponentCount() const { return _liveComponents; }

void Engine::RegisterComponent(Component* c) {
  c->_registryIndex = _components.size();
  _components.push_back(c);
  ++_liveComponents;
}

void Engine::UnregisterComponent(Component* c) {
  size_t i = c->_registryIndex;
  if (i >= _components.size() || _components[i] != c) return;
  _components[i] = nullptr;
  c->_registryIndex = SIZE_MAX;
  --_liveComponents;
}

void Engine::CompactComponents() {
  size_t w = 0;
  for (size_t r = 0; r < _components.size(); ++r) {
    if (!_components[r]) continue;
    _components[r]->_registryIndex = w;
    _components[w++] = _components[r];
  }
  _components.resize(w);
}

void Engine::QueueDestroy(GameObject* obj) { _destroyObjects.emplace_back(obj); }
void Engine::QueueDestroy(Component* c) { _destroyComponents.emplace_back(c); }

void Engine::FlushDestroyQueue() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
    auto comps = std::move(_destroyComponents);
    _destroyComponents.clear();
    for (auto& w : comps)
      if (Component* c = w.Get()) DestroyComponentNow(c);
    auto objs = std::move(_destroyObjects);
    _destroyObjects.clear();
    for (auto& w : objs)
      if (GameObject* g = w.Get()) DestroyImmediate(g);
  }
}

void Engine::DestroyComponentNow(Component* c) {
  GameObject* owner = c->_gameObject;
  if (c->_enabledNotified) {
    c->_enabledNotified = false;
    Guarded("OnDisable", c->TypeName(), [c] { c->OnDisable(); });
  }
  c->StopAllRoutines();
  if (!c->_destroyed) {
    c->_destroyed = true;
    if (c->_awoken) Guarded("OnDestroy", c->TypeName(), [c] { c->OnDestroy(); });
  }
  UnregisterComponent(c);
  auto& list = owner->_components;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

namespace {
// Stops the subtree's routines and drops its components from the update list.
void ReleaseSubtree(GameObject* g, Engine& engine) {
  for (size_t i = 0; i < g->Components().size(); ++i) {
    Component* c = g->Components()[i].get();
    c->StopAllRoutines();
    engine.UnregisterComponent(c);
  }
  for (size_t i = 0; i < g->ChildCount(); ++i) ReleaseSubtree(g->Child(i), engine);
}
}  // namespace

void Engine::DestroyImmediate(GameObject* obj) {
  if (!obj || !obj->IsAlive()) return;
  obj->LifeToken()->destroyRequested = true;
  if (obj->ActiveInHierarchy()) obj->PropagateActivity(false);
  // OnDestroy for the whole subtree, parents before children.
  std::vector<GameObject*> stack{obj};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->LifeToken()->destroyRequested = true;
    for (size_t i = 0; i < g->_components.size(); ++i) {
      Component* c = g->_components[i].get();
      if (c->_destroyed) continue;
      c->_destroyed = true;
      if (c->_awoken) Guarded("OnDestroy", c->TypeName(), [c] { c->OnDestroy(); });
    }
    for (size_t i = g->_children.size(); i-- > 0;) stack.push_back(g->_children[i].get());
  }
  ReleaseSubtree(obj, *this);
  std::unique_ptr<GameObject> self = obj->Detach();
  self.reset();
}

void Engine::ForEachComponent(const std::function<void(Component*)>& fn) {
  const size_t n = _components.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = _components[i]; c && !c->IsDestroyRequested()) fn(c);
}

void Engine::ResetForTests() {
  Engine& e = Instance();
  RoutineRunner::Clear();
  SceneManager::Reset();
  e.FlushDestroyQueue();
  RoutineRunner::Clear();
  e._components.clear();
  e._liveComponents = 0;
  e._destroyObjects.clear();
  e._destroyComponents.clear();
  std::erase_if(e._hooks, [](const Hook& h) { return !h.persistent; });
  e._backend.reset();
  e._targetFrameRate = 40;
  e._multiTouch = true;
  e._paused = false;
  e._quit = false;
  e._quitNotified = false;
  e._exitCode = 0;
  e._inFrame = false;
  Time::Reset();
  InputEvents::Clear();
  PointerState::Clear();
  JavaBridge::SetMessageDispatcher(&DispatchToNamedObject);
}

}  // namespace platform

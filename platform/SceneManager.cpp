/*
 * Keeps the loaded scenes, the registered builders and a queue of pending loads in one
 * process-wide state. Loads asked for during a frame, and asynchronous ones, wait in the queue
 * until Step hands them to Activate, which replaces or adds scenes, runs the builder and then the
 * callbacks. LoadScene outside a frame calls Activate directly. Zero-frame operations stay ahead
 * of asynchronous ones in the queue, and both LoadScene and Step rely on that order.
 */
#include "platform/SceneManager.h"

#include <algorithm>
#include <deque>
#include <map>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/Scene.h"

namespace platform {

namespace {

struct Registration {
  SceneManager::Builder builder;
  int loadFrames = 3;
};

struct State {
  std::vector<std::unique_ptr<Scene>> scenes;
  // Kept outside the scenes list, so Single loads, UnloadScene and SceneCount pass it by.
  std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  Scene* active = nullptr;
  std::map<std::string, Registration> registry;
  std::deque<std::shared_ptr<AsyncOperation>> pending;
};

// Never destroyed: objects may still refer to scenes while the process exits.
State& S() {
  static State* s = [] {
    auto* st = new State;
    st->scenes.push_back(std::make_unique<Scene>("Boot"));
    st->active = st->scenes.back().get();
    return st;
  }();
  return *s;
}

// Reads the count again each round, so roots added or removed by the destruction itself are
// handled too. It ends only because DestroyImmediate takes the root out of the scene.
void DestroyScene(Scene& scene) {
  while (scene.RootCount() > 0) Engine::Instance().DestroyImmediate(scene.Root(scene.RootCount() - 1));
}

}  // namespace

void AsyncOperation::OnCompleted(std::function<void()> callback) {
  if (!callback) return;
  if (_done) callback();
  else _completed.push_back(std::move(callback));
}

void SceneManager::Register(const std::string& name, Builder builder, int loadFrames) {
  // Registering a name again replaces its builder. The minimum of 1 matters because 0 frames marks
  // a synchronous load in the queue.
  S().registry[name] = Registration{std::move(builder), std::max(1, loadFrames)};
}

bool SceneManager::IsRegistered(const std::string& name) { return S().registry.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (!IsRegistered(name)) {
    Log::Error(Cat("LoadScene: no scene named '", name, "' is registered"));
    return;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->_sceneName = name;
  op->_mode = mode;
  if (!Engine::Instance().InFrame()) {
    Activate(*op);
    return;
  }
  // A load asked for during a frame happens at its end, like an async load that takes no frames,
  // after the ones asked for before it in this frame, so the last one asked for stays loaded.
  op->_framesToLoad = 0;
  auto& pending = S().pending;
  // Goes in before the first asynchronous load: with A (0 frames) and B (3 frames) pending, a new
  // C gives A, C, B. A held asynchronous load therefore cannot block it.
  auto at = std::find_if(pending.begin(), pending.end(), [](auto& p) { return p->_framesToLoad > 0; });
  pending.insert(at, op);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto it = S().registry.find(name);
  if (it == S().registry.end()) {
    Log::Error(Cat("LoadSceneAsync: no scene named '", name, "' is registered"));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->_sceneName = name;
  op->_mode = mode;
  op->_framesToLoad = it->second.loadFrames;
  S().pending.push_back(op);
  return op;
}

// Takes the first loaded scene of that name; the persistent scene is never found here. The scene
// leaves the list before its objects are destroyed but lives until the return, so it can still be
// compared with the active one.
bool SceneManager::UnloadScene(const std::string& name) {
  auto& scenes = S().scenes;
  auto it = std::find_if(scenes.begin(), scenes.end(), [&](auto& s) { return s->Name() == name; });
  if (it == scenes.end()) return false;
  std::unique_ptr<Scene> scene = std::move(*it);
  scenes.erase(it);
  DestroyScene(*scene);
  if (S().active == scene.get()) {
    // Keeps the active scene from being null when the last scene goes.
    if (scenes.empty()) scenes.push_back(std::make_unique<Scene>("Untitled"));
    S().active = scenes.front().get();
  }
  return true;
}

Scene* SceneManager::ActiveScene() { return S().active; }

bool SceneManager::SetActiveScene(Scene* scene) {
  for (auto& s : S().scenes)
    if (s.get() == scene) {
      S().active = scene;
      return true;
    }
  return false;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : S().scenes)
    if (s->Name() == name) return s.get();
  return nullptr;
}

size_t SceneManager::SceneCount() { return S().scenes.size(); }

Scene* SceneManager::GetSceneAt(size_t index) {
  return index < S().scenes.size() ? S().scenes[index].get() : nullptr;
}

Scene* SceneManager::PersistentScene() { return S().persistent.get(); }

// Scenes own only roots, so the whole tree moves. The pointer returned by Detach keeps the root
// alive until Attach hands it to the persistent scene.
void SceneManager::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  GameObject* root = obj;
  while (root->Parent()) root = root->Parent();
  if (root->GetScene() == S().persistent.get()) return;
  auto self = root->Detach();
  root->Attach(std::move(self), nullptr, S().persistent.get());
}

std::vector<Scene*> SceneManager::AllScenes() {
  std::vector<Scene*> out;
  for (auto& s : S().scenes) out.push_back(s.get());
  out.push_back(S().persistent.get());
  return out;
}

// The operation must already be out of the queue, since the builder and callbacks may ask for
// further loads.
void SceneManager::Activate(AsyncOperation& op) {
  State& st = S();
  const Registration& reg = st.registry[op._sceneName];
  if (op._mode == LoadSceneMode::Single) {
    auto old = std::move(st.scenes);
    st.scenes.clear();
    for (auto& s : old) DestroyScene(*s);
  }
  st.scenes.push_back(std::make_unique<Scene>(op._sceneName));
  Scene* scene = st.scenes.back().get();
  Scene* previous = st.active;
  st.active = scene;  // the builder's new roots go to the new scene
  if (reg.builder) reg.builder(*scene);
  // After a Single load the previous pointer refers to a destroyed scene, so it is used for
  // Additive only. SetActiveScene looks it up in the list, which also covers a builder that
  // unloaded it.
  if (op._mode == LoadSceneMode::Additive && previous) SetActiveScene(previous);
  op._progress = 1;
  op._done = true;
  // Done is already set and the list moved out, so a callback that adds another one gets it run at
  // once instead of changing the list being walked.
  auto callbacks = std::move(op._completed);
  for (auto& cb : callbacks) cb();
}

void SceneManager::Step() {
  auto& pending = S().pending;
  // Loads without frames to wait (synchronous ones) all activate now.
  while (!pending.empty() && pending.front()->_framesToLoad == 0) {
    auto op = pending.front();
    pending.pop_front();
    Activate(*op);
  }
  if (pending.empty()) return;
  // Only the front load advances, one step per frame, and while it is held the ones behind it
  // wait. With 3 frames, progress reads 0.3, 0.6 and 0.9, and the fourth Step activates the scene.
  auto op = pending.front();
  if (op->_framesDone < op->_framesToLoad) {
    ++op->_framesDone;
    op->_progress = 0.9f * static_cast<float>(op->_framesDone) / static_cast<float>(op->_framesToLoad);
    return;
  }
  if (!op->_allowActivation) return;
  pending.pop_front();
  Activate(*op);
}

// Pending operations are dropped without completing, so their callbacks do not run. The persistent
// scene loses its objects but stays the same Scene, so pointers to it remain valid.
void SceneManager::Reset() {
  State& st = S();
  st.pending.clear();
  auto old = std::move(st.scenes);
  st.scenes.clear();
  for (auto& s : old) DestroyScene(*s);
  DestroyScene(*st.persistent);
  st.registry.clear();
  st.scenes.push_back(std::make_unique<Scene>("Boot"));
  st.active = st.scenes.back().get();
}

}  // namespace platform

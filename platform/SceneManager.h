#pragma once
// Scenes by name. A scene is built by a registered builder (code or a template); loading
// replaces the loaded scenes (Single) or adds beside them (Additive). Asynchronous loads report
// progress from 0 to 0.9 while loading, hold at 0.9 until activation is allowed, and reach 1
// when the scene is active, so a loading bar can follow them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
  // 0..0.9 while loading, 0.9 while waiting for activation, 1 once done.
  float Progress() const { return _progress; }
  bool IsDone() const { return _done; }
  bool AllowSceneActivation() const { return _allowActivation; }
  // While false the load holds at 0.9 and the scene is not activated.
  void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
  // Runs once when the scene has been activated (at once if already done).
  void OnCompleted(std::function<void()> callback);

private:
  friend class SceneManager;
  std::string _sceneName;
  LoadSceneMode _mode = LoadSceneMode::Single;
  int _framesToLoad = 0;
  int _framesDone = 0;
  float _progress = 0;
  bool _done = false;
  bool _allowActivation = true;
  std::vector<std::function<void()>> _completed;
};

class SceneManager {
public:
  using Builder = std::function<void(Scene&)>;

  // Makes `name` loadable; its builder creates the scene's objects. `loadFrames` is how many
  // frames an asynchronous load of it takes before it may activate (at least 1).
  static void Register(const std::string& name, Builder builder, int loadFrames = 3);
  static bool IsRegistered(const std::string& name);

  // Loads `name` at the end of this frame (or now when no frame is running). Unknown: error log.
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Starts loading `name` over the coming frames; null (and an error line) when unknown.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Destroys the objects of a loaded scene and removes it; false when not loaded.
  static bool UnloadScene(const std::string& name);

  // The scene new root objects go to.
  static Scene* ActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(const std::string& name);
  // Loaded scenes, not counting the persistent one.
  static size_t SceneCount();
  static Scene* GetSceneAt(size_t index);
  // The scene whose objects survive scene loads.
  static Scene* PersistentScene();
  // Moves a root object (or the root of `obj`'s tree) to the persistent scene.
  static void DontDestroyOnLoad(GameObject* obj);
  // Every loaded scene, the persistent one last.
  static std::vector<Scene*> AllScenes();

  // Advances pending loads; called by the frame loop at the end of each frame.
  static void Step();
  // Drops every scene and registration (engine reset); a fresh empty scene "Boot" is active.
  static void Reset();

private:
  static void Activate(AsyncOperation& op);
};

}  // namespace platform

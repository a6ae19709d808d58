#pragma once
// A scene state of the start-up flow: it loads its scenes asynchronously and reports a progress
// from 0 to 100 that the loading bar follows. GL_Scene_GameScene is the one the game uses.

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {
class AsyncOperation;
}

class GL_SceneStateBase {
public:
  enum class ELoadSceneState : int { None = 0, Stage1 = 1, Stage2 = 2, Stage3 = 3, Complete = 4 };

  virtual ~GL_SceneStateBase() = default;

  // Starts over: progress 0, no loads, `callback` run when loading completes.
  virtual void EnterScene(std::function<void()> callback);
  virtual void ExitScene() {}
  virtual void DoUpdate(float /*dt*/) {}
  virtual ELoadSceneState LoadSceneState() const { return _loadSceneState; }
  virtual void SetLoadSceneState(ELoadSceneState state) { _loadSceneState = state; }
  // Starts loading `name` (beside the open scenes when `isAdd`, else in their place) and records
  // it; with `checkDuplicates`, a scene already loaded under that name is logged and not loaded
  // again (null). `callback` runs when the load completes.
  virtual std::shared_ptr<platform::AsyncOperation> LoadScene(const std::string& name, bool isAdd, bool checkDuplicates,
                                                              std::function<void()> callback);
  // Unloads `name`, forgets its load, and empties the object pool.
  virtual void UnLoadScene(const std::string& name);

  // A load's progress as the bar counts it: (int)(progress x 100) / 89 x 100, truncated, so a
  // load waiting at 0.9 for its activation reports 101.
  static int CalculateProgress(const platform::AsyncOperation& load);
  // Every recorded load is done.
  bool IsLoadOver() const;
  float LoadProgress() const { return _loadProgress; }

protected:
  float _loadProgress = 0;
  ELoadSceneState _loadSceneState = ELoadSceneState::None;
  std::map<std::string, std::shared_ptr<platform::AsyncOperation>> _asyncs;
  std::function<void()> _callBack;
};

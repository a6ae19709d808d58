/*
 * Starts and drops asynchronous scene loads and keeps them in a map by scene name. Entering clears
 * the map, loading adds to it and unloading removes from it, so the done check covers the loads
 * recorded since the last entry.
 */
#include "core/GL_SceneStateBase.h"

#include "config/DDebug.h"
#include "media/GL_ResourcePool.h"
#include "platform/SceneManager.h"

void GL_SceneStateBase::EnterScene(std::function<void()> callback) {
  _loadProgress = 0;
  _asyncs.clear();
  _callBack = std::move(callback);
}

std::shared_ptr<platform::AsyncOperation> GL_SceneStateBase::LoadScene(const std::string& name, bool isAdd,
                                                                       bool checkDuplicates,
                                                                       std::function<void()> callback) {
  if (checkDuplicates && platform::SceneManager::GetSceneByName(name)) {
    DDebug::LogWarning("~~~重复加载场景: ", name);
    return nullptr;
  }
  std::shared_ptr<platform::AsyncOperation> load = platform::SceneManager::LoadSceneAsync(
      name, isAdd ? platform::LoadSceneMode::Additive : platform::LoadSceneMode::Single);
  // A load that could not start is not recorded: IsLoadOver dereferences its entries and relies on
  // none being null.
  if (!load) return nullptr;
  _asyncs[name] = load;
  if (callback) load->OnCompleted(std::move(callback));
  return load;
}

void GL_SceneStateBase::UnLoadScene(const std::string& name) {
  platform::SceneManager::UnloadScene(name);
  _asyncs.erase(name);
  // What the scene's objects took from the pool goes with them; the engine frees textures
  // nothing holds by itself.
  GL_ResourcePool::instance().Clear();
}

int GL_SceneStateBase::CalculateProgress(const platform::AsyncOperation& load) {
  // Half done gives 50, then 50 / 89 x 100 = 56; a finished load gives 112, so callers must cap
  // the result.
  const int percent = static_cast<int>(load.Progress() * 100);
  return static_cast<int>(static_cast<float>(percent) / 89.0f * 100.0f);
}

bool GL_SceneStateBase::IsLoadOver() const {
  // With no recorded loads the answer is true.
  for (const auto& [name, load] : _asyncs)
    if (!load->IsDone()) return false;
  return true;
}

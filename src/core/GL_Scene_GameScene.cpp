/*
 * Loads one scene and reports completion through the enter callback. Entering sets Stage1, which
 * starts the load; the per-frame updates raise the bar until both it and the load are finished,
 * and Complete then runs the callback.
 */
#include "core/GL_Scene_GameScene.h"

#include <algorithm>

#include "platform/Random.h"
#include "platform/SceneManager.h"

GL_Scene_GameScene::GL_Scene_GameScene() {
  // The quiz lives on the forms, which survive scene loads; the scene itself holds nothing.
  if (!platform::SceneManager::IsRegistered(_mainMenu)) platform::SceneManager::Register(_mainMenu, [](platform::Scene&) {});
}

void GL_Scene_GameScene::EnterScene(std::function<void()> callback) {
  GL_SceneStateBase::EnterScene(std::move(callback));
  SetLoadSceneState(ELoadSceneState::Stage1);
}

void GL_Scene_GameScene::SetLoadSceneState(ELoadSceneState state) {
  if (state == _loadSceneState) return;
  _loadSceneState = state;
  if (state == ELoadSceneState::Stage1) {
    LoadScene(_mainMenu, false, false, nullptr);
  } else if (state == ELoadSceneState::Complete && _callBack) {
    _callBack();
  }
}

void GL_Scene_GameScene::ExitScene() { UnLoadScene(_mainMenu); }

void GL_Scene_GameScene::DoUpdate(float) {
  if (_loadSceneState == ELoadSceneState::Stage1) {
    auto it = _asyncs.find(_mainMenu);
    if (it != _asyncs.end()) {
      // The bar steps only while the load is ahead: at half loaded the target is 56, so a bar at
      // 55 may jump to 59 and then waits.
      if (CalculateProgress(*it->second) > _loadProgress) _loadProgress += static_cast<float>(platform::Random::Range(2, 7));
      if (_loadProgress >= 100 && it->second->IsDone()) SetLoadSceneState(ELoadSceneState::Complete);
    }
  }
  // A step may overshoot, such as 98 + 5, so the bar is cut back to 100.
  _loadProgress = std::clamp(_loadProgress, 0.0f, 100.0f);
}

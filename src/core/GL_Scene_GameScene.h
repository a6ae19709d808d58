#pragma once
// The game's scene state: loads the scene "GameScene" in place of the boot scene and counts the
// loading bar up to 100 by random steps while the load runs ahead of it.

#include <string>

#include "core/GL_SceneStateBase.h"

class GL_Scene_GameScene : public GL_SceneStateBase {
public:
  // Makes "GameScene" loadable (once per run).
  GL_Scene_GameScene();

  void EnterScene(std::function<void()> callback) override;
  void ExitScene() override;
  void DoUpdate(float dt) override;
  // Stage1 starts the load; Complete runs the enter callback.
  void SetLoadSceneState(ELoadSceneState state) override;

private:
  std::string _mainMenu = "GameScene";
};

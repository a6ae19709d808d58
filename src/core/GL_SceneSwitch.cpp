#include "core/GL_SceneSwitch.h"

#include "core/GL_Game.h"

void GL_SceneSwitch::Init() { GL_Game::instance().SetGameState(EGameState::Loading); }

void GL_SceneSwitch::DoUpdate(float) {
  if (_done) return;
  _done = true;
  GL_Game::instance().Init();
  GL_Game::instance().SetGameState(EGameState::GameMain);
}

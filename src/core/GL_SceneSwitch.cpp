#include "core/GL_SceneSwitch.h"

#include "core/GL_Game.h"
#include "net/GL_PlayerData.h"

void GL_SceneSwitch::Init() { GL_Game::instance().SetGameState(EGameState::Loading); }

void GL_SceneSwitch::DoUpdate(float) {
  if (_started) return;
  _started = true;
  GL_Game::instance().RefreshNetCommonInfo();
  GL_PlayerData::instance().LoginWaitData([] {
    GL_Game::instance().Init();
    GL_Game::instance().SetGameState(EGameState::GameMain);
  });
}

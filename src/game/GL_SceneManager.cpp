/*
 * Makes the quiz mode and routes every request for a question to it. Init builds the mode and
 * calls CreateGame, which clears the effects and passes the player's level through CreateAnswer to
 * the mode's CreateLevel. Before Init there is no mode, and CreateAnswer does nothing.
 */
#include "game/GL_SceneManager.h"

#include "media/Gl_EffectManager.h"
#include "net/GL_PlayerData.h"
#include "tables/DataModuleManager.h"

GL_SceneManager::GL_SceneManager() = default;
GL_SceneManager::~GL_SceneManager() = default;

void GL_SceneManager::Init() {
  // Init can run again, so a live voice-over player is kept and only a missing one is made.
  if (!_levelAudio.Player()) _levelAudio.Init();
  auto mode = std::make_unique<GL_GameMode_Answer>();
  mode->Init();
  // The new mode must be in place before CreateGame, because CreateAnswer reaches it through
  // CurGameMode.
  _curGameMode = std::move(mode);
  CreateGame();
}

void GL_SceneManager::CreateGame() {
  ClearLevel();
  CreateAnswer(GL_PlayerData::instance().CurLevel());
}

void GL_SceneManager::CreateGame(int levelIndex, EGameModeType gameType) {
  ClearLevel();
  // Any other mode type clears the effects and makes no level.
  if (gameType == EGameModeType::Answer) CreateAnswer(levelIndex);
}

void GL_SceneManager::ClearLevel() {
  ++_clearCount;
  Gl_EffectManager::instance().RemoveAllEffect();
}

void GL_SceneManager::CreateAnswer(int levelIndex) {
  if (GL_GameMode_Answer* mode = CurGameMode()) mode->CreateLevel(levelIndex);
}

int GL_SceneManager::CalculateReallevelIndex(int level) {
  const int rows = static_cast<int>(DataModuleManager::instance().TableAnswerInfoData_Dictionary().size());
  return GL_GameMode_Answer::RowNumber(level, rows);
}

void GL_SceneManager::LevelNext() {
  // A level in any other state is left as it is.
  if (_curGameMode && _curGameMode->LevelState() == GL_GameMode::ELevelState::Playing)
    _curGameMode->SetLevelState(GL_GameMode::ELevelState::Settle2);
}

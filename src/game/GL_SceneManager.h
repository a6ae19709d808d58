#pragma once
// Owns the one game mode of the run (the quiz) and makes its levels. Init, at the second boot
// phase and whenever the pure-version screen is shown, makes a new quiz mode from the answer
// table and shows the question of the player's level.
//
//   GL_SceneManager::instance().CreateGame();  // the question of GL_PlayerData::CurLevel

#include <memory>

#include "core/Singleton.h"
#include "game/EGameModeType.h"
#include "game/GL_GameMode_Answer.h"
#include "game/GL_LevelAudio.h"

class GL_SceneManager : public Singleton<GL_SceneManager> {
public:
  GL_SceneManager();
  ~GL_SceneManager();

  // A new quiz mode over the answer table, then CreateGame().
  void Init();
  bool IsInitialized() const { return _curGameMode != nullptr; }
  // ClearLevel, then the question of the player's current level.
  void CreateGame();
  void CreateGame(int levelIndex, EGameModeType gameType);
  // Removes every live visual effect.
  void ClearLevel();
  void CreateAnswer(int levelIndex);
  // The 1-based answer-table row of a level (levels cycle through the table).
  static int CalculateReallevelIndex(int level);
  // The pure version's buttons: no effect in the quiz itself.
  void LevelReplay() {}
  void LevelHint() {}
  // Settle2 when the mode is playing (nothing calls it).
  void LevelNext();
  void CreateGameModeSuccess() {}
  void ParseTable() {}
  void DoUpdate(float) {}
  void DoFixedUpdate() {}

  // The mode as the quiz (null before Init).
  GL_GameMode_Answer* CurGameMode() const { return dynamic_cast<GL_GameMode_Answer*>(_curGameMode.get()); }
  // How often ClearLevel ran (for tests of the game root).
  int ClearCount() const { return _clearCount; }

  // The question's voice-over player (made in Init).
  GL_LevelAudio& LevelAudio() { return _levelAudio; }

private:
  GL_LevelAudio _levelAudio;
  std::unique_ptr<GL_GameMode> _curGameMode;
  int _clearCount = 0;
};

/*
 * Moves the level between states, storing the new one before its hook runs, so a hook can
 * overwrite it.
 */
#include "game/GL_GameMode.h"

#include "core/Timer.h"

GL_GameMode::GL_GameMode() = default;
// Defined here, where Timer is complete, as deleting _countDown requires.
GL_GameMode::~GL_GameMode() = default;

void GL_GameMode::SetLevelState(ELevelState value) {
  if (value == _levelState) return;
  _lastLevelState = _levelState;
  _levelState = value;
  switch (value) {
    case ELevelState::Playing: DoPlaying(); break;
    case ELevelState::Fail: DoFail(); break;
    case ELevelState::SettleWait: DoSettleWait(); break;
    case ELevelState::Settle2: DoSettle(); break;
    default: break;
  }
}

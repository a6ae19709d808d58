#include "sdk/PlayerCostState.h"

#include "core/GL_Game.h"
#include "core/GL_GameEvent.h"

void PlayerCostState::SetcostState(CostState value) {
  _costState = value;
  // Current(), not instance(): asking must not boot a game that is not there (tools, tests).
  const GL_Game* game = GL_Game::Current();
  if (game && game->GameState() == EGameState::GameMain) GL_GameEvent::instance().SendEvent(EEventID::RefreshLogin);
}

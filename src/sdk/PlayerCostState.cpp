#include "sdk/PlayerCostState.h"

#include "core/GL_GameEvent.h"
#include "sdk/AdHooks.h"

void PlayerCostState::SetcostState(CostState value) {
  _costState = value;
  if (AdHooks::IsGameMain()) GL_GameEvent::instance().SendEvent(EEventID::RefreshLogin);
}

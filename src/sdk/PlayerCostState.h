#pragma once
// The player's ad-value tier behind a property. The player model makes one on the first
// system-configuration reply and sets it again on later ones; a tier set while the main screen
// is up raises EEventID::RefreshLogin so the login-withdraw entry can redraw for it.

#include "sdk/CostState.h"

class PlayerCostState {
public:
  PlayerCostState() = default;

  CostState costState() const { return _costState; }
  // Stores the tier; raises EEventID::RefreshLogin when the game root is in GameMain.
  void SetcostState(CostState value);

private:
  CostState _costState = CostState::Normal;
};

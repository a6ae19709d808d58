#pragma once
// The player's ad-value tier behind a property. The player model makes one on the first
// system-configuration reply and sets it again on later ones; a change seen on the main screen
// raises EEventID::RefreshLogin so the login-withdraw entry can redraw for the new tier.

#include "sdk/CostState.h"

class PlayerCostState {
public:
  PlayerCostState() = default;
  explicit PlayerCostState(CostState state) : _costState(state) {}

  CostState costState() const { return _costState; }
  // Stores the tier; raises EEventID::RefreshLogin when the game root is in GameMain.
  void SetcostState(CostState value);

private:
  CostState _costState = CostState::Normal;
};

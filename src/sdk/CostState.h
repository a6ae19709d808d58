#pragma once
// The player's ad-value tier, as the server sends it (Net_CB_SystemConfig.playerLayer). Screens
// vary rewards and texts by it; Normal (and no tier yet) makes every rewarded ad refresh the
// system configuration.

#include <string>

enum class CostState : int {
  Normal = 0,
  Low = 1,
  Middle = 2,
  High = 3,
  Vip = 4,
};

// The member's name ("Middle"); the number as text for a tier the server added later.
std::string to_string(CostState state);

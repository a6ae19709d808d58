/*
 * Turns an ad-value tier into its member name; an unlisted value such as 7 gives "7".
 */
#include "sdk/CostState.h"

std::string to_string(CostState state) {
  switch (state) {
    case CostState::Normal: return "Normal";
    case CostState::Low: return "Low";
    case CostState::Middle: return "Middle";
    case CostState::High: return "High";
    case CostState::Vip: return "Vip";
  }
  return std::to_string(static_cast<int>(state));
}

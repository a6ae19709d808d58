#pragma once
// Reply to Upgrade, UpgradeDouble and GamecoreAccept: the rewards granted.

#include <optional>
#include <vector>

#include "protocol/records/Rewards.h"

struct Net_CB_Reward {
  std::optional<std::vector<Rewards>> rewards;
  IQ_JSON_FIELDS(Net_CB_Reward, rewards)
};

// Reply to GamecoreAccept: the same record.
using Net_CB_GamecoreAccept = Net_CB_Reward;

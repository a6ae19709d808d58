#pragma once
// Reply to MilestonePost and MilestoneTaskPost.

#include <optional>
#include <vector>

#include "protocol/records/Net_Reward.h"

struct Net_CB_DrawMilestone {
  std::optional<std::vector<Net_Reward>> rewards;
  IQ_JSON_FIELDS(Net_CB_DrawMilestone, rewards)
};

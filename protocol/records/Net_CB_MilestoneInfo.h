/*
 * winRewards holds Net_Reward here, whereas a milestone task holds Rewards; the two lists are
 * different types.
 */
#pragma once
// One milestone.

#include <optional>
#include <vector>

#include "protocol/records/Net_Reward.h"

struct Net_CB_MilestoneInfo {
  int id = 0;
  int group = 0;
  std::optional<std::vector<Net_Reward>> winRewards;
  int level = 0;
  int status = 0;
  IQ_JSON_FIELDS(Net_CB_MilestoneInfo, id, group, winRewards, level, status)
};

/*
 * Resembles Net_CB_MilestoneInfo but has no group, and its winRewards are Rewards instead of
 * Net_Reward.
 */
#pragma once
// One milestone task.

#include <optional>
#include <vector>

#include "protocol/records/Rewards.h"

struct Net_CB_MilestoneTaskInfo {
  int id = 0;
  std::optional<std::vector<Rewards>> winRewards;
  int level = 0;
  int status = 0;
  IQ_JSON_FIELDS(Net_CB_MilestoneTaskInfo, id, winRewards, level, status)
};

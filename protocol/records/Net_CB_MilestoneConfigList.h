/*
 * The milestones are optional while both integers default to 0, so test mileposts before walking
 * it.
 */
#pragma once
// Reply to MilestoneConfig.

#include <optional>
#include <vector>

#include "protocol/records/Net_CB_MilestoneInfo.h"

struct Net_CB_MilestoneConfigList {
  std::optional<std::vector<Net_CB_MilestoneInfo>> mileposts;
  int lastGroupLevel = 0;
  int position = 0;
  IQ_JSON_FIELDS(Net_CB_MilestoneConfigList, mileposts, lastGroupLevel, position)
};

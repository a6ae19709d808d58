/*
 * Wraps one optional list; an absent list and an empty one are different states.
 */
#pragma once
// Reply to MilestoneTaskConfig.

#include <optional>
#include <vector>

#include "protocol/records/Net_CB_MilestoneTaskInfo.h"

struct Net_CB_MilestoneTaskConfigList {
  std::optional<std::vector<Net_CB_MilestoneTaskInfo>> milepostTasks;
  IQ_JSON_FIELDS(Net_CB_MilestoneTaskConfigList, milepostTasks)
};

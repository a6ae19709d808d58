#pragma once
// MilestoneTaskPost: a claimed milestone task.

#include "protocol/records/Net_RequesetCommon.h"

struct Net_DrawMilestoneTask : Net_RequesetCommon {
  int taskId = 0;
  IQ_JSON_FIELDS_DERIVED(Net_DrawMilestoneTask, Net_RequesetCommon, taskId)
};

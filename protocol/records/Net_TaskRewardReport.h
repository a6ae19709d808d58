/*
 * Adds three integers, zero until the caller sets them, to the common request fields.
 */
#pragma once
// TaskReward: a claimed task.

#include "protocol/records/Net_RequesetCommon.h"

struct Net_TaskRewardReport : Net_RequesetCommon {
  int drawNum = 0;
  int taskId = 0;
  int drawType = 0;
  IQ_JSON_FIELDS_DERIVED(Net_TaskRewardReport, Net_RequesetCommon, drawNum, taskId, drawType)
};

/*
 * Adds milepostId to the common request fields, which are written too.
 */
#pragma once
// MilestonePost: a claimed milestone.

#include "protocol/records/Net_RequesetCommon.h"

struct Net_DrawMilestone : Net_RequesetCommon {
  int milepostId = 0;
  IQ_JSON_FIELDS_DERIVED(Net_DrawMilestone, Net_RequesetCommon, milepostId)
};

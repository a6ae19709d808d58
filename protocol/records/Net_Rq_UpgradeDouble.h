#pragma once
// UpgradeDouble: the level whose reward is doubled, and how.

#include "protocol/records/Net_RequesetCommon.h"

struct Net_Rq_UpgradeDouble : Net_RequesetCommon {
  int level = 0;
  int type = 0;
  IQ_JSON_FIELDS_DERIVED(Net_Rq_UpgradeDouble, Net_RequesetCommon, level, type)
};

#pragma once
// Upgrade: a level settled; type is always 3.

#include "protocol/records/Net_RequesetCommon.h"

struct Net_Rq_Upgrad : Net_RequesetCommon {
  int type = 0;
  IQ_JSON_FIELDS_DERIVED(Net_Rq_Upgrad, Net_RequesetCommon, type)
};

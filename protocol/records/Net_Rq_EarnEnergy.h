#pragma once
// EarnEnergy (not sent by the game).

#include "protocol/records/Net_RequesetCommon.h"

struct Net_Rq_EarnEnergy : Net_RequesetCommon {
  int earnStrengthType = 0;
  IQ_JSON_FIELDS_DERIVED(Net_Rq_EarnEnergy, Net_RequesetCommon, earnStrengthType)
};

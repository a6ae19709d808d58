#pragma once
// WithDrawConfig: the offers of one EWithDrawType.

#include "protocol/records/Net_RequesetCommon.h"

struct Net_WithdrawConfig : Net_RequesetCommon {
  int withDrawType = 0;
  IQ_JSON_FIELDS_DERIVED(Net_WithdrawConfig, Net_RequesetCommon, withDrawType)
};

#pragma once
// GamecoreAccept: an EGamecoreType and the caller's claim type.

#include "protocol/records/Net_RequesetCommon.h"

struct Net_GamecoreAccept : Net_RequesetCommon {
  int mid = 0;
  int type = 0;
  IQ_JSON_FIELDS_DERIVED(Net_GamecoreAccept, Net_RequesetCommon, mid, type)
};

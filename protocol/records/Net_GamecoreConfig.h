/*
 * Adds one integer, mid, to the common request fields it inherits.
 */
#pragma once
// GamecoreConfig: an EGamecoreType.

#include "protocol/records/Net_RequesetCommon.h"

struct Net_GamecoreConfig : Net_RequesetCommon {
  int mid = 0;
  IQ_JSON_FIELDS_DERIVED(Net_GamecoreConfig, Net_RequesetCommon, mid)
};

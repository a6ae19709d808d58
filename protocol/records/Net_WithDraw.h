/*
 * Extends the common request with four integers and an ad id string, which start as zero and
 * empty.
 */
#pragma once
// WithDraw: every withdrawal.

#include <string>

#include "protocol/records/Net_RequesetCommon.h"

struct Net_WithDraw : Net_RequesetCommon {
  int withDrawType = 0;
  int withDrawId = 0;
  int type = 0;
  int ecpm = 0;
  std::string reqAdId;
  IQ_JSON_FIELDS_DERIVED(Net_WithDraw, Net_RequesetCommon, withDrawType, withDrawId, type, ecpm, reqAdId)
};

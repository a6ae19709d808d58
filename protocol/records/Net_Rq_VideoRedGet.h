#pragma once
// VideoRedGet: an EVideoRedpackType; isView 1 after a watched ad, else 2.

#include "protocol/records/Net_RequesetCommon.h"

struct Net_Rq_VideoRedGet : Net_RequesetCommon {
  int type = 0;
  int isView = 0;
  IQ_JSON_FIELDS_DERIVED(Net_Rq_VideoRedGet, Net_RequesetCommon, type, isView)
};

/*
 * Carries one integer type code on top of the common request fields.
 */
#pragma once
// VideoRedConfig: an EVideoRedpackType.

#include "protocol/records/Net_RequesetCommon.h"

struct Net_Rq_VideoRed : Net_RequesetCommon {
  int type = 0;
  IQ_JSON_FIELDS_DERIVED(Net_Rq_VideoRed, Net_RequesetCommon, type)
};

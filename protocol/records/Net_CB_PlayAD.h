#pragma once
// Reply to PlayAd: the ad configuration; screenRate is the interstitial chance in 1/10000.

#include <cstdint>

#include "platform/base/JsonFields.h"

struct Net_CB_PlayAD {
  int hasopen = 0;
  int induceRate = 0;
  std::int64_t ecpm = 0;
  int waitTime = 0;
  int screenRate = 0;
  IQ_JSON_FIELDS(Net_CB_PlayAD, hasopen, induceRate, ecpm, waitTime, screenRate)
};

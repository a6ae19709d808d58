/*
 * Four integers that start at 0, so a missing member reads as 0.
 */
#pragma once
// Reply to ClockinConfig.

#include "platform/base/JsonFields.h"

struct Net_CB_ClockinConfig {
  int day = 0;
  int needViewAd = 0;
  int hasClock = 0;
  int hasViewAd = 0;
  IQ_JSON_FIELDS(Net_CB_ClockinConfig, day, needViewAd, hasClock, hasViewAd)
};

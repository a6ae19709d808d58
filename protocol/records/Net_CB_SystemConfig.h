#pragma once
// Reply to SystemConfig: balances (coins, cash in fen), level and counters, the cost tier.

#include "platform/base/JsonFields.h"

struct Net_CB_SystemConfig {
  int coupon = 0;
  int strength = 0;
  int userLevel = 0;
  int bogus = 0;
  int viewAds = 0;
  int userDayLevel = 0;
  int playerLayer = 0;
  IQ_JSON_FIELDS(Net_CB_SystemConfig, coupon, strength, userLevel, bogus, viewAds, userDayLevel, playerLayer)
};

#pragma once
// One reward: an EItemType and an amount (coins, or fen for cash).

#include "platform/base/JsonFields.h"

struct Rewards {
  int type = 0;
  int num = 0;
  IQ_JSON_FIELDS(Rewards, type, num)
};

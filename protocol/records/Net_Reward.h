#pragma once
// One milestone reward: an EItemType and an amount.

#include "platform/base/JsonFields.h"

struct Net_Reward {
  int type = 0;
  int num = 0;
  IQ_JSON_FIELDS(Net_Reward, type, num)
};

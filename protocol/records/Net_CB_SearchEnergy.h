#pragma once
// Reply to GetEnergy (not sent by the game).

#include "platform/base/JsonFields.h"

struct Net_CB_SearchEnergy {
  int fewStrengthLimit = 0;
  int largeStrengthLimit = 0;
  int strength = 0;
  int strengthInterval = 0;
  int upperLimit = 0;
  IQ_JSON_FIELDS(Net_CB_SearchEnergy, fewStrengthLimit, largeStrengthLimit, strength, strengthInterval,
                 upperLimit)
};

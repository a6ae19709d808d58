/*
 * The three growth members are doubles and can carry fractions; the other four are int, money
 * included.
 */
#pragma once
// Reply to WithDrawGrowConfig.

#include "platform/base/JsonFields.h"

struct Net_CB_WithDrawGrowConfig {
  int money = 0;
  double videoGrowth = 0;
  double loginGrowth = 0;
  double growth = 0;
  int day = 0;
  int view = 0;
  int countDown = 0;
  IQ_JSON_FIELDS(Net_CB_WithDrawGrowConfig, money, videoGrowth, loginGrowth, growth, day, view, countDown)
};

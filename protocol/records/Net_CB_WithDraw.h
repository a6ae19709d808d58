/*
 * Eleven integers, used as the list element in both Net_CB_WithDrawList and Net_CB_LoginConfig; a
 * condition the reply leaves out reads as 0.
 */
#pragma once
// One withdraw offer and what it needs.

#include "platform/base/JsonFields.h"

struct Net_CB_WithDraw {
  int id = 0;
  int money = 0;
  int coupon = 0;
  int viewAdTimes = 0;
  int level = 0;
  int needDcoupon = 0;
  int withDrawLimit = 0;
  int needPosition = 0;
  int arpu = 0;
  int needAd = 0;
  int ecpm = 0;
  IQ_JSON_FIELDS(Net_CB_WithDraw, id, money, coupon, viewAdTimes, level, needDcoupon, withDrawLimit,
                 needPosition, arpu, needAd, ecpm)
};

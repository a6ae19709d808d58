/*
 * Field names double as JSON member names, so needLeve must keep its spelling to match the reply.
 */
#pragma once
// Reply to GoldenpigConfig.

#include "platform/base/JsonFields.h"

struct Net_CB_GoldenpigConfig {
  int money = 0;
  int storeMoney = 0;
  int coupon = 0;
  int storeCoupon = 0;
  int hasWithdraw = 0;
  int needLeve = 0;
  IQ_JSON_FIELDS(Net_CB_GoldenpigConfig, money, storeMoney, coupon, storeCoupon, hasWithdraw, needLeve)
};

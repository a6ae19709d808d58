/*
 * Three members are 64-bit and three are int; copying expectMoney, viewLimit or time into an int
 * can lose digits.
 */
#pragma once
// Reply to ProduceConfig.

#include <cstdint>

#include "platform/base/JsonFields.h"

struct Net_CB_ProduceConfig {
  int totalNum = 0;
  int money = 0;
  int inviteNum = 0;
  std::int64_t expectMoney = 0;
  std::int64_t viewLimit = 0;
  std::int64_t time = 0;
  IQ_JSON_FIELDS(Net_CB_ProduceConfig, totalNum, money, inviteNum, expectMoney, viewLimit, time)
};

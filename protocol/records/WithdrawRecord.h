/*
 * Plain JSON record of four numbers, with the time held in 64 bits.
 */
#pragma once
// One past withdrawal.

#include <cstdint>

#include "platform/base/JsonFields.h"

struct WithdrawRecord {
  int id = 0;
  int withDrawNum = 0;
  std::int64_t withDrawTime = 0;
  int status = 0;
  IQ_JSON_FIELDS(WithdrawRecord, id, withDrawNum, withDrawTime, status)
};

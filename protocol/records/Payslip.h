/*
 * Plain JSON record with no base request, its time held in 64 bits.
 */
#pragma once
// One payslip entry.

#include <cstdint>
#include <string>

#include "platform/base/JsonFields.h"

struct Payslip {
  std::string nickName;
  int withDrawNum = 0;
  std::int64_t withDrawTime = 0;
  int status = 0;
  IQ_JSON_FIELDS(Payslip, nickName, withDrawNum, withDrawTime, status)
};

/*
 * Wraps one optional list, which must be tested before it is read.
 */
#pragma once
// Reply to ProducePayslip.

#include <optional>
#include <vector>

#include "protocol/records/Payslip.h"

struct Net_CB_MemberPayslip {
  std::optional<std::vector<Payslip>> withDraws;
  IQ_JSON_FIELDS(Net_CB_MemberPayslip, withDraws)
};

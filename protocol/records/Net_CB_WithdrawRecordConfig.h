/*
 * Its elements are WithdrawRecord, a separate type from the WithDrawHis of Net_CB_WithDrawHis.
 */
#pragma once
// Reply to WithdrawRecord: past withdrawals.

#include <optional>
#include <vector>

#include "protocol/records/WithdrawRecord.h"

struct Net_CB_WithdrawRecordConfig {
  std::optional<std::vector<WithdrawRecord>> withDraws;
  IQ_JSON_FIELDS(Net_CB_WithdrawRecordConfig, withDraws)
};

/*
 * Wraps one optional list of WithDrawHis; test it before walking it.
 */
#pragma once
// Reply to ProduceWithDrawHis.

#include <optional>
#include <vector>

#include "protocol/records/WithDrawHis.h"

struct Net_CB_WithDrawHis {
  std::optional<std::vector<WithDrawHis>> withDraws;
  IQ_JSON_FIELDS(Net_CB_WithDrawHis, withDraws)
};

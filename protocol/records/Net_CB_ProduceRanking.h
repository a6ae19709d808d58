/*
 * Has the same single list of WithDrawRank as Net_CB_Barrage, under another type.
 */
#pragma once
// Reply to ProduceRanking.

#include <optional>
#include <vector>

#include "protocol/records/WithDrawRank.h"

struct Net_CB_ProduceRanking {
  std::optional<std::vector<WithDrawRank>> withDraws;
  IQ_JSON_FIELDS(Net_CB_ProduceRanking, withDraws)
};

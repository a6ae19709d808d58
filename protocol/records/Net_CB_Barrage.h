#pragma once
// Reply to ProduceLastHour: the last hour's barrage.

#include <optional>
#include <vector>

#include "protocol/records/WithDrawRank.h"

struct Net_CB_Barrage {
  std::optional<std::vector<WithDrawRank>> withDraws;
  IQ_JSON_FIELDS(Net_CB_Barrage, withDraws)
};

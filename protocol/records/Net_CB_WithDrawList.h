#pragma once
// Reply to WithDrawConfig: the offers of one withdraw type.

#include <optional>
#include <vector>

#include "protocol/records/Net_CB_WithDraw.h"

struct Net_CB_WithDrawList {
  std::optional<std::vector<Net_CB_WithDraw>> couponWithDraws;
  int arpu = 0;
  IQ_JSON_FIELDS(Net_CB_WithDrawList, couponWithDraws, arpu)
};

/*
 * Its offers use the same record as Net_CB_WithDrawList, so changing Net_CB_WithDraw affects both
 * replies.
 */
#pragma once
// Reply to LoginWithDrawConfig.

#include <optional>
#include <vector>

#include "protocol/records/Net_CB_WithDraw.h"

struct Net_CB_LoginConfig {
  int day = 0;
  int viewAds = 0;
  std::optional<std::vector<Net_CB_WithDraw>> withDraws;
  IQ_JSON_FIELDS(Net_CB_LoginConfig, day, viewAds, withDraws)
};

#pragma once
// Reply to VideoRedGet: the rewards granted.

#include <optional>
#include <vector>

#include "protocol/records/Rewards.h"

struct Net_CB_VideoRedGet {
  std::optional<std::vector<Rewards>> rewards;
  IQ_JSON_FIELDS(Net_CB_VideoRedGet, rewards)
};

#pragma once
// Reply to PlayerControl: feature switches, each 1 or 2.

#include <cstdint>

#include "platform/base/JsonFields.h"

struct PlayerControl {
  std::int64_t milepost = 0;
  std::int64_t newWin = 0;
  std::int64_t hasBougs = 0;
  std::int64_t growth = 0;
  std::int64_t production = 0;
  IQ_JSON_FIELDS(PlayerControl, milepost, newWin, hasBougs, growth, production)
};

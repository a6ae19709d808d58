/*
 * Five integers and a reward list; the list is optional, so test that it is there before reading
 * any rewards.
 */
#pragma once
// Reply to GamecoreConfig.

#include <optional>
#include <vector>

#include "protocol/records/Rewards.h"

struct Net_CB_GamecoreConfig {
  int dayProgress = 0;
  int dayAcceptTimes = 0;
  int progress = 0;
  int acceptTimes = 0;
  std::optional<std::vector<Rewards>> rewards;
  int intervalTime = 0;
  IQ_JSON_FIELDS(Net_CB_GamecoreConfig, dayProgress, dayAcceptTimes, progress, acceptTimes, rewards,
                 intervalTime)
};

/*
 * The type arrives as a plain int, so a number outside TaskType can turn up; winRewards may be
 * absent altogether.
 */
#pragma once
// One task; type is a TaskType.

#include <optional>
#include <string>
#include <vector>

#include "protocol/records/Rewards.h"

struct Net_CB_TaskArr {
  std::string downLoadUrl;
  int id = 0;
  int condition = 0;
  int progress = 0;
  int type = 0;
  int status = 0;
  std::optional<std::vector<Rewards>> winRewards;
  IQ_JSON_FIELDS(Net_CB_TaskArr, downLoadUrl, id, condition, progress, type, status, winRewards)
};

/*
 * Three lists of the same record, each optional on its own, so one being present says nothing
 * about the others.
 */
#pragma once
// Reply to TaskConfig.

#include <optional>
#include <vector>

#include "protocol/records/Net_CB_TaskArr.h"

struct Net_CB_TaskConfig {
  std::optional<std::vector<Net_CB_TaskArr>> tasks;
  std::optional<std::vector<Net_CB_TaskArr>> mainTasks;
  std::optional<std::vector<Net_CB_TaskArr>> dayAccepts;
  IQ_JSON_FIELDS(Net_CB_TaskConfig, tasks, mainTasks, dayAccepts)
};

#pragma once
// Daily task texts.
// Asset "Json/TableDailyTask", integer row keys.

#include <string>

#include "tables/DataModule.h"

struct TableDailyTaskData : DataModule<TableDailyTaskData> {
  static constexpr const char* kAssetName = "TableDailyTask";

  int ID = 0;
  std::string Description;
  std::string FinishTips;

  IQ_JSON_FIELDS(TableDailyTaskData, ID, Description, FinishTips)
};

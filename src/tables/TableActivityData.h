#pragma once
// Activity page entries.
// Asset "Json/TableActivity", integer row keys.

#include <string>

#include "tables/DataModule.h"

struct TableActivityData : DataModule<TableActivityData> {
  static constexpr const char* kAssetName = "TableActivity";

  int ID = 0;
  std::string Description;
  std::string SubDescription;
  std::string IconName;

  IQ_JSON_FIELDS(TableActivityData, ID, Description, SubDescription, IconName)
};

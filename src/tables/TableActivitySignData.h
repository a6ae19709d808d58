#pragma once
// Activity sign-in rewards by day.
// Asset "Json/TableActivitySign", integer row keys.

#include <string>

#include "tables/DataModule.h"

struct TableActivitySignData : DataModule<TableActivitySignData> {
  static constexpr const char* kAssetName = "TableActivitySign";

  int ID = 0;
  int Reward = 0;

  IQ_JSON_FIELDS(TableActivitySignData, ID, Reward)
};

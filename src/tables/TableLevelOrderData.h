#pragma once
// Level order. Nothing loads this table; the record is kept for content tools.
// Asset "Json/TableLevelOrder", integer row keys.

#include <string>

#include "tables/DataModule.h"

struct TableLevelOrderData : DataModule<TableLevelOrderData> {
  static constexpr const char* kAssetName = "TableLevelOrder";

  int ID = 0;
  int Level = 0;

  IQ_JSON_FIELDS(TableLevelOrderData, ID, Level)
};

#pragma once
// Rank icons; loaded, not read.
// Asset "Json/TableRankIcon", integer row keys.

#include <string>

#include "tables/DataModule.h"

struct TableRankIconData : DataModule<TableRankIconData> {
  static constexpr const char* kAssetName = "TableRankIcon";

  int ID = 0;
  std::string IconPath;

  IQ_JSON_FIELDS(TableRankIconData, ID, IconPath)
};

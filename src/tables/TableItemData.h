#pragma once
// Reward items: their type and icon.
// Asset "Json/TableItem", integer row keys.

#include <string>

#include "tables/DataModule.h"

struct TableItemData : DataModule<TableItemData> {
  static constexpr const char* kAssetName = "TableItem";

  int ID = 0;
  int ItemType = 0;
  std::string IconPath;

  IQ_JSON_FIELDS(TableItemData, ID, ItemType, IconPath)
};

#pragma once
// Family chat lines. Nothing loads this table; the record is kept for content tools.
// Asset "Json/TableFamily", integer row keys.

#include <string>

#include "tables/DataModule.h"

struct TableFamilyData : DataModule<TableFamilyData> {
  static constexpr const char* kAssetName = "TableFamily";

  int ID = 0;
  std::string Name;
  std::string ChatContent;
  int Type = 0;
  int WaitTime = 0;

  IQ_JSON_FIELDS(TableFamilyData, ID, Name, ChatContent, Type, WaitTime)
};

#pragma once
// Official ranks; loaded, not read.
// Asset "Json/TableOfficialInfo", integer row keys.

#include <string>

#include "tables/DataModule.h"

struct TableOfficialInfoData : DataModule<TableOfficialInfoData> {
  static constexpr const char* kAssetName = "TableOfficialInfo";

  int ID = 0;
  std::string Official;
  std::string Skin;
  std::string HouseName;
  std::string HousePath;
  int LevelIndex = 0;

  IQ_JSON_FIELDS(TableOfficialInfoData, ID, Official, Skin, HouseName, HousePath, LevelIndex)
};

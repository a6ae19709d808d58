#pragma once
// Newbie sign-in plans (ids 1 to 3).
// Asset "Json/TableNewbieSign", integer row keys.

#include <string>
#include <vector>

#include "tables/DataModule.h"

struct TableNewbieSignData : DataModule<TableNewbieSignData> {
  static constexpr const char* kAssetName = "TableNewbieSign";

  int ID = 0;
  int TotalDays = 0;
  bool IsPlayAD = false;
  int FirstDay = 0;
  int AddNumber = 0;
  std::vector<std::string> Contents;

  IQ_JSON_FIELDS(TableNewbieSignData, ID, TotalDays, IsPlayAD, FirstDay, AddNumber, Contents)
};

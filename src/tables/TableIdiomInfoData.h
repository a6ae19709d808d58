#pragma once
// Idioms with pinyin and explanation, for the main page.
// Asset "Json/TableIdiomInfo", integer row keys.

#include <string>

#include "tables/DataModule.h"

struct TableIdiomInfoData : DataModule<TableIdiomInfoData> {
  static constexpr const char* kAssetName = "TableIdiomInfo";

  int ID = 0;
  std::string Text;
  std::string PinYin;
  std::string Explain;

  IQ_JSON_FIELDS(TableIdiomInfoData, ID, Text, PinYin, Explain)
};

#pragma once
// Localized texts by text id, one column per language.
// Asset "Json/TableText", text row keys.

#include <string>

#include "tables/DataModule.h"

struct TableTextData : DataModule<TableTextData, std::string> {
  static constexpr const char* kAssetName = "TableText";

  std::string ID;
  std::string EN;
  std::string CN;
  std::string HK;
  std::string JA;
  std::string KO;
  std::string IT;
  std::string FR;
  std::string PT;
  std::string ES;
  std::string DE;
  std::string ETC;
  std::string DESC;

  IQ_JSON_FIELDS(TableTextData, ID, EN, CN, HK, JA, KO, IT, FR, PT, ES, DE, ETC, DESC)
};

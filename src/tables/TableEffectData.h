#pragma once
// Effect templates by id, for the effect pool.
// Asset "Json/TableEffect", integer row keys.

#include <string>

#include "tables/DataModule.h"

struct TableEffectData : DataModule<TableEffectData> {
  static constexpr const char* kAssetName = "TableEffect";

  int ID = 0;
  float Life = 0;
  std::string Path;

  IQ_JSON_FIELDS(TableEffectData, ID, Life, Path)
};

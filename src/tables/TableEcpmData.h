#pragma once
// Ad-value bands: the first row whose MaxECPM reaches an eCPM gives its interstitial chance.
// Asset "Json/TableEcpm", integer row keys.

#include <string>

#include "tables/DataModule.h"

struct TableEcpmData : DataModule<TableEcpmData> {
  static constexpr const char* kAssetName = "TableEcpm";

  int ID = 0;
  int MaxECPM = 0;
  float InterstitialProbability = 0;

  IQ_JSON_FIELDS(TableEcpmData, ID, MaxECPM, InterstitialProbability)
};

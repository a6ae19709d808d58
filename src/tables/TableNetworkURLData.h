#pragma once
// Server addresses by row; the request pipeline picks one column by ServerType and UrlMode.
// Asset "Json/TableNetworkURL", integer row keys.

#include <string>

#include "tables/DataModule.h"

struct TableNetworkURLData : DataModule<TableNetworkURLData> {
  static constexpr const char* kAssetName = "TableNetworkURL";

  int ID = 0;
  std::string TestURL;
  std::string IntranetTest;
  std::string URL_CO;
  std::string URL_SS;
  std::string URL_USA;

  IQ_JSON_FIELDS(TableNetworkURLData, ID, TestURL, IntranetTest, URL_CO, URL_SS, URL_USA)
};

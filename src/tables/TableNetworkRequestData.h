#pragma once
// Server commands by command number: method, URL row and the risk-control switch.
// Asset "Json/TableNetworkRequest", integer row keys.

#include <string>

#include "tables/DataModule.h"

struct TableNetworkRequestData : DataModule<TableNetworkRequestData> {
  static constexpr const char* kAssetName = "TableNetworkRequest";

  int ID = 0;
  std::string Name;
  std::string Method;
  int URL = 0;
  std::string JointURL;
  bool IsCheckSM = false;
  std::string SMeventCode;
  std::string SMoptMsg;

  IQ_JSON_FIELDS(TableNetworkRequestData, ID, Name, Method, URL, JointURL, IsCheckSM, SMeventCode, SMoptMsg)
};

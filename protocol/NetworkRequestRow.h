#pragma once
// One row of the network request table (asset "Json/TableNetworkRequest", keyed by command
// number): the command's method, server address row, path and risk-control switch. The game reads
// the table as TableNetworkRequestData; the server takes its routes from the same file.

#include <string>

#include "platform/base/JsonFields.h"

struct NetworkRequestRow {
  int ID = 0;
  std::string Name;
  std::string Method;
  int URL = 0;
  std::string JointURL;
  bool IsCheckSM = false;
  std::string SMeventCode;
  std::string SMoptMsg;

  IQ_JSON_FIELDS(NetworkRequestRow, ID, Name, Method, URL, JointURL, IsCheckSM, SMeventCode, SMoptMsg)
};

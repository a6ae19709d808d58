#pragma once
// STAND-IN for tables/ (the two network tables and their lookups) until it is merged. Once
// tables/GameDataTable.h exists the real tables are used and the definitions below drop out; they
// copy the real record names, fields and lookup signatures. When tables/ is merged, include
// tables/GameDataTable.h where this header is included and delete this file and NetTables.cpp.

#if __has_include("tables/GameDataTable.h")

#include "tables/GameDataTable.h"

#else

#include <string>

#include "platform/JsonFields.h"

// Server commands by command number: method, URL row and the risk-control switch.
struct TableNetworkRequestData {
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

// Server addresses by row; the pipeline picks one column by ServerType and UrlMode.
struct TableNetworkURLData {
  int ID = 0;
  std::string TestURL;
  std::string IntranetTest;
  std::string URL_CO;
  std::string URL_SS;
  std::string URL_USA;
  IQ_JSON_FIELDS(TableNetworkURLData, ID, TestURL, IntranetTest, URL_CO, URL_SS, URL_USA)
};

struct GameDataTable {
  // The row, or null when there is none (the table is read from "Json/TableNetworkRequest" once).
  static const TableNetworkRequestData* GetTableNetworkRequestData(int id);
  // The row, or null when there is none (the table is read from "Json/TableNetworkURL" once).
  static const TableNetworkURLData* GetTableNetworkURLData(int id);
};

#endif

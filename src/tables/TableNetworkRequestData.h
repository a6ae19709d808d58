#pragma once
// Server commands by command number: method, URL row and the risk-control switch.
// Asset "Json/TableNetworkRequest", integer row keys; the fields are the protocol's row.

#include "protocol/NetworkRequestRow.h"
#include "tables/DataModule.h"

struct TableNetworkRequestData : DataModule<TableNetworkRequestData>, NetworkRequestRow {
  static constexpr const char* kAssetName = "TableNetworkRequest";

  IQ_JSON_FIELDS_DERIVED(TableNetworkRequestData, NetworkRequestRow)
};

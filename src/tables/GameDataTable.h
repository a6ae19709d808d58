#pragma once
// Typed lookups on the tables of DataModuleManager (loaded on first use). Each returns the row,
// or null when there is none; the row lives as long as the manager, i.e. for the whole run.

#include <string>

#include "tables/DataModuleManager.h"

struct GameDataTable {
  static const TableGlobalVariableData* GetTableGlobalVariableData(int id);
  static const TableAnswerInfoData* GetTableAnswerInfoData(int id);
  static const TableAudioData* GetTableAudioData(int id);
  static const TableEffectData* GetTableEffectData(int id);
  static const TableNetworkRequestData* GetTableNetworkRequestData(int id);
  static const TableNetworkURLData* GetTableNetworkURLData(int id);
  static const TableTextData* GetTableTextData(const std::string& id);
  static const TableOfficialInfoData* GetTableOfficialInfoData(int id);
  static const TableItemData* GetTableItemData(int id);
  static const TableNewbieSignData* GetTableNewbieSignData(int id);
  static const TableBuildAppData* GetTableBuildAppData(int id);
  // The first item row in table order whose ItemType is `type`; else the row with id 1 (or null).
  static const TableItemData* GetTableItemTypeData(int type);
  // The first eCPM row in table order whose MaxECPM is at least `ecpm`; null when none is.
  static const TableEcpmData* GetTableEcpmData(float ecpm);
};

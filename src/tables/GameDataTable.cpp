/*
 * Answers row lookups by forwarding them to the dictionaries of the DataModuleManager singleton,
 * so the first lookup may load every table and can throw BuildError. Most go by key; the item type
 * and eCPM lookups scan the rows in table order.
 */
#include "tables/GameDataTable.h"

namespace {
const DataModuleManager& Tables() { return DataModuleManager::instance(); }
}  // namespace

const TableGlobalVariableData* GameDataTable::GetTableGlobalVariableData(int id) {
  return Tables().TableGlobalVariableData_Dictionary().Find(id);
}

const TableAnswerInfoData* GameDataTable::GetTableAnswerInfoData(int id) {
  return Tables().TableAnswerInfoData_Dictionary().Find(id);
}

const TableAudioData* GameDataTable::GetTableAudioData(int id) { return Tables().TableAudioData_Dictionary().Find(id); }

const TableEffectData* GameDataTable::GetTableEffectData(int id) {
  return Tables().TableEffectData_Dictionary().Find(id);
}

const TableNetworkRequestData* GameDataTable::GetTableNetworkRequestData(int id) {
  return Tables().TableNetworkRequestData_Dictionary().Find(id);
}

const TableNetworkURLData* GameDataTable::GetTableNetworkURLData(int id) {
  return Tables().TableNetworkURLData_Dictionary().Find(id);
}

const TableTextData* GameDataTable::GetTableTextData(const std::string& id) {
  return Tables().TableTextData_Dictionary().Find(id);
}

const TableOfficialInfoData* GameDataTable::GetTableOfficialInfoData(int id) {
  return Tables().TableOfficialInfoData_Dictionary().Find(id);
}

const TableItemData* GameDataTable::GetTableItemData(int id) { return Tables().TableItemData_Dictionary().Find(id); }

const TableNewbieSignData* GameDataTable::GetTableNewbieSignData(int id) {
  return Tables().TableNewbieSignData_Dictionary().Find(id);
}

const TableBuildAppData* GameDataTable::GetTableBuildAppData(int id) {
  return Tables().TableBuildAppData_Dictionary().Find(id);
}

// An unknown type gets row 1, whose ItemType differs from the one asked for; callers that need an
// exact match must compare it.
const TableItemData* GameDataTable::GetTableItemTypeData(int type) {
  const TableItemData::Dictionary& items = Tables().TableItemData_Dictionary();
  // Bound by reference because the row's address is returned; a copy would be gone after the loop.
  for (const TableItemData& row : items)
    if (row.ItemType == type) return &row;
  return items.Find(1);
}

// With MaxECPM values 10, 50, 100 in that order, 30 and 50 both give the second row and 120 gives
// null. Rows must ascend: a leading 100 would catch the smaller values too.
const TableEcpmData* GameDataTable::GetTableEcpmData(float ecpm) {
  for (const TableEcpmData& row : Tables().TableEcpmData_Dictionary())
    if (static_cast<float>(row.MaxECPM) >= ecpm) return &row;
  return nullptr;
}

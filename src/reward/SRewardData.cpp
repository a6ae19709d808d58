#include "reward/SRewardData.h"

#include "tables/GameDataTable.h"

namespace {

int ResolvedType(EItemType type) {
  const TableItemData* row = GameDataTable::GetTableItemTypeData(static_cast<int>(type));
  // Without an item table there is nothing to resolve against; the type stands as given.
  return row ? row->ItemType : static_cast<int>(type);
}

}  // namespace

SRewardData::SRewardData(EItemType type) : _rewardType(ResolvedType(type)) {}

SRewardData::SRewardData(EItemType type, ERewardSource source)
    : _rewardType(ResolvedType(type)), _rewardSource(static_cast<int>(source)) {}

void SRewardData::Init(int type, const std::string& /*path*/) { _rewardType = type; }

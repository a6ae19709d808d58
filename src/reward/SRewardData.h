#pragma once
// A reward kind on its way to being credited: the item type the item table resolves it to, and
// what it was granted for.

#include <string>

#include "protocol/EItemType.h"
#include "reward/ERewardSource.h"

struct SRewardData {
  int _rewardType = static_cast<int>(EItemType::None);
  std::string _rewardDes;  // a description; nothing reads it
  int _rewardSource = static_cast<int>(ERewardSource::None);

  SRewardData() = default;
  // The ItemType of the item-table row for `type` (the row with id 1 when no row has that type).
  explicit SRewardData(EItemType type);
  SRewardData(EItemType type, ERewardSource source);
  // Takes `type` as it is; `path` is not used.
  void Init(int type, const std::string& path);
};

// A reward as an item-table id and an amount.
struct SRewardSimpleData {
  int _itemTableID = 0;
  int _num = 0;
};

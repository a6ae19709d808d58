#pragma once
// Credits rewards to the player's balances and names them for the screens. It has no state: the
// balances live in the player model, which the server's next configuration overwrites; crediting
// here only keeps what the player sees right until then.
//
//   GL_RewardLogic::instance().GetReward(reply.rewards, false);  // credit, fly, toast each entry

#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "protocol/records/Rewards.h"
#include "protocol/EItemType.h"
#include "reward/SRewardData.h"

namespace platform {
class Sprite;
}

class GL_RewardLogic : public Singleton<GL_RewardLogic> {
public:
  // The atlas item icons come from.
  static constexpr const char* kItemAtlas = "Sprites";

  // Adds `count` of item type `type` to its balance: coins, cash (fen) or strength (capped by the
  // player model). Other types (RMB, None, unknown) change nothing. `rate` and `source` are kept
  // for the callers' records and not used.
  void RewardSettlement(int type, int count, int rate, int source);
  void RewardSettlement(const SRewardData& data, int count, int source);
  void RewardSettlement(const SRewardSimpleData& sd);

  // The icon of an item type: the sprite its item-table row names, from the item atlas; null when
  // the row or the sprite is missing (logged).
  std::shared_ptr<platform::Sprite> GetItemSprite(int type) const;
  // An amount as shown beside its icon: cash and RMB as yuan in the shortest form followed by
  // "元" (150 -> "1.5元"), everything else as a whole number.
  static std::string GetItemNumber(int type, int num);

  // Credits a reward list in order: each coin or cash entry with a non-zero amount is added, flies
  // to the top bar (bringing it up when `isActiveMainUp`) and gets its toast; other entries are
  // skipped.
  void GetReward(const std::vector<Rewards>& rewardsList, bool isActiveMainUp);
};

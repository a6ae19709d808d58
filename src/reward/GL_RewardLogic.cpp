/*
 * Turns server reward entries into balance changes, flying icons and toasts. GetReward drives the
 * rest: for each coin or cash entry it credits the player model through the RewardSettlement
 * overloads, which end in one switch on the item type, then starts the flight and shows the text.
 * Cash stays in whole fen until MoneyText formats it.
 */
#include "reward/GL_RewardLogic.h"

#include "SUIFW/UI_HintMessage.h"
#include "config/DDebug.h"
#include "media/GL_SpriteAtlasPool.h"
#include "net/GL_PlayerData.h"
#include "platform/Math.h"
#include "reward/EFlyItemType.h"
#include "reward/Fly_Manager.h"
#include "reward/MoneyText.h"
#include "tables/GameDataTable.h"

void GL_RewardLogic::RewardSettlement(int type, int count, int /*rate*/, int /*source*/) {
  GL_PlayerData& player = GL_PlayerData::instance();
  switch (static_cast<EItemType>(type)) {
    case EItemType::Coin: player.SetCoin(player.Coin() + count); break;
    case EItemType::Bogus: player.SetBogus(player.Bogus() + static_cast<float>(count)); break;
    case EItemType::Strength: player.SetStrength(player.Strength() + count); break;
    default: break;  // RMB and None have no balance on the device
  }
}

void GL_RewardLogic::RewardSettlement(const SRewardData& data, int count, int source) {
  RewardSettlement(data._rewardType, count, 0, source);
}

void GL_RewardLogic::RewardSettlement(const SRewardSimpleData& sd) { RewardSettlement(sd._itemTableID, sd._num, 0, 0); }

std::shared_ptr<platform::Sprite> GL_RewardLogic::GetItemSprite(int type) const {
  const TableItemData* row = GameDataTable::GetTableItemTypeData(type);
  // Checked before use because the row supplies the icon path.
  if (!row) {
    DDebug::LogWarning("~~~GL_RewardLogic: no item row for type ", type);
    return nullptr;
  }
  return GL_SpriteAtlasPool::instance().GetSprite(kItemAtlas, row->IconPath);
}

std::string GL_RewardLogic::GetItemNumber(int type, int num) {
  const auto item = static_cast<EItemType>(type);
  // Cash and RMB amounts are fen: 1250 gives "12.5元", while 1250 coins give "1250".
  if (item == EItemType::RMB || item == EItemType::Bogus) return MoneyText::Yuan(num) + "元";
  return std::to_string(num);
}

void GL_RewardLogic::GetReward(const std::vector<Rewards>& rewardsList, bool isActiveMainUp) {
  using Logic::Fly::EFlyItemType;
  using Logic::Fly::Fly_Manager;
  for (const Rewards& reward : rewardsList) {
    // A zero entry would otherwise send up icons and a toast for nothing.
    if (reward.num == 0) continue;
    if (reward.type == static_cast<int>(EItemType::Coin)) {
      // The credit comes before MainUpFly, so the balance already includes the amount when
      // RefreshCurrency is sent. SRewardData passes the type through the item table first.
      RewardSettlement(SRewardData(EItemType::Coin), reward.num, static_cast<int>(ERewardSource::None));
      Fly_Manager::instance().MainUpFly(EFlyItemType::Coin, platform::Vec3{}, isActiveMainUp);
      SUIFW::UI_HintMessage::_().ShowMessage("恭喜您，领取" + std::to_string(reward.num) + "金币！");
    } else if (reward.type == static_cast<int>(EItemType::Bogus)) {
      RewardSettlement(SRewardData(EItemType::Bogus), reward.num, static_cast<int>(ERewardSource::None));
      Fly_Manager::instance().MainUpFly(EFlyItemType::Bogus, platform::Vec3{}, isActiveMainUp);
      // The cast selects the fen overload of Yuan2; a plain int would fit the fen and the yuan
      // versions equally and not compile. 1250 reads "12.50".
      SUIFW::UI_HintMessage::_().ShowMessage("恭喜您，领取" + MoneyText::Yuan2(static_cast<std::int64_t>(reward.num)) +
                                             "元红包！");
    }
  }
}

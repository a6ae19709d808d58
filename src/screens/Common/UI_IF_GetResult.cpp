/*
 * Shows a list of granted rewards and credits it only when the player confirms. InitData keeps the
 * list and rolls up the coin and cash amounts, Confirm hands the list to GL_RewardLogic and then
 * runs the caller's action, and Hiding closes the native ad and may ask for the new-player reward.
 * The pending list and the callback are emptied as they are used, so a second confirm finds
 * nothing to do.
 */
#include "screens/Common/UI_IF_GetResult.h"

#include "SUIFW/HostHelper.h"
#include "SUIFW/Helps/UI_AnimHelper.h"
#include "media/GL_AudioPlayback.h"
#include "net/GL_PlayerData.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "protocol/EItemType.h"
#include "reward/GL_RewardLogic.h"
#include "reward/MoneyText.h"
#include "save/EPrefsKey.h"
#include "save/GL_PlayerPrefs.h"
#include "screens/FormData.h"
#include "sdk/GL_AD_Interface.h"
#include "sdk/GL_AD_Logic.h"

namespace SUIFW::Diplomats::Common {

namespace {
constexpr int kConfirmSound = 19;
}

void UI_IF_GetResult::Init() {
  CurrentUIType().UIForms_Type = UIFormType::PopUp;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Dark;
  platform::GameObject* self = GetGameObject();
  CoinGet = HostHelper::FindTheChildNode(self, "CoinGet");
  RedGet = HostHelper::FindTheChildNode(self, "RedGet");
  // "RewardText" exists under both nodes, so each text is looked up from its own parent, which has
  // to be found first.
  _txtGoin = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(CoinGet.Get(), "RewardText");
  _txtRed = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(RedGet.Get(), "RewardText");
  RigisterButtonObjectEvent("BtnSure", [this](platform::GameObject*) { Confirm(); });
}

void UI_IF_GetResult::InitData(const std::any& data) {
  _isActiveMainUp = false;
  _isFinishAd = false;
  FormData slots(data);
  // With fewer than two slots the callback already held is kept; a second slot of another type
  // clears it.
  if (slots.Size() > 1) _callback = slots.Get<std::function<void()>>(1, nullptr);
  _isActiveMainUp = slots.Get<bool>(2, false);
  _isFinishAd = slots.Get<bool>(3, false);
  // Opening without slots stops here: the two flags are already false, while the reward list and
  // the rows stay as they were.
  if (slots.Size() == 0) return;
  _curRewards = slots.Get<std::vector<Rewards>>(0, {});
  // Both rows start hidden, so only a type that occurs in this list with a nonzero amount becomes
  // visible.
  if (platform::GameObject* coin = CoinGet.Get()) coin->SetActive(false);
  if (platform::GameObject* red = RedGet.Get()) red->SetActive(false);
  // Types other than Coin and Bogus get no row, but they stay in _curRewards and are still passed
  // on by Confirm.
  for (const Rewards& reward : _curRewards) {
    if (reward.num == 0) continue;
    if (reward.type == static_cast<int>(EItemType::Coin) && CoinGet) {
      CoinGet->SetActive(true);
      Helps::UI_AnimHelper::AddVauleAnim(EItemType::Coin, _txtGoin.Get(), static_cast<float>(reward.num),
                                         kCoinRollSeconds, 0, nullptr, false);
    } else if (reward.type == static_cast<int>(EItemType::Bogus) && RedGet) {
      RedGet->SetActive(true);
      // Cash is shown as its coin equivalent, a whole number.
      Helps::UI_AnimHelper::AddVauleAnim(EItemType::Coin, _txtRed.Get(),
                                         static_cast<float>(MoneyText::CoinEquivalent(reward.num)), kCashRollSeconds, 0,
                                         nullptr, false);
    }
  }
}

void UI_IF_GetResult::Refresh(bool /*recall*/) {
  const PlayerCostState* tier = GL_PlayerData::instance().GetPlayerCostState();
  if (tier && tier->costState() == CostState::Low) GL_AD_Logic::instance().PlayAD(GL_AD_Interface::AD_Native_DragRedPack);
}

void UI_IF_GetResult::Confirm() {
  CloseUIForm();
  if (!_curRewards.empty()) {
    // The list is moved out and cleared before the rewards are granted. A second Confirm then
    // credits nothing, and a list set by reopening the form during the grant is not wiped
    // afterwards.
    std::vector<Rewards> rewards = std::move(_curRewards);
    _curRewards.clear();
    GL_RewardLogic::instance().GetReward(rewards, _isActiveMainUp);
  }
  // Runs after the credit, so the action can rely on GetReward having been called; it also runs
  // when the list was empty.
  RunOnce(_callback);
  GL_AudioPlayback::instance().Play(kConfirmSound);
}

void UI_IF_GetResult::Hiding() {
  // Tied to hiding rather than to Confirm, so it applies however the form goes away. It needs both
  // the finished-ad flag of this opening and a saved IsReceiveNewPlayer of 0.
  if (_isFinishAd && GL_PlayerPrefs::GetInt(EPrefsKey::IsReceiveNewPlayer) == 0)
    GL_PlayerData::instance().GetNewPlayerReward(_isActiveMainUp);
  GL_AD_Interface::instance().CloseNativeAd();
  BaseUIForm::Hiding();
}

}  // namespace SUIFW::Diplomats::Common

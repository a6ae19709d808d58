/*
 * Offers another try by video or moving on, and reports the choice to the opener as a number.
 * InitData takes the action and words the reward as cash or coins, depending on the player control
 * config. The again button reports 1 for a watched video and 2 otherwise, while the other two
 * buttons report 2 through Take. ReRight is a separate path that asks the server for a reward and
 * does not run the action.
 */
#include "screens/Game/UI_IF_Fail.h"

#include "SUIFW/HostHelper.h"
#include "SUIFW/UI_HintMessage.h"
#include "core/GL_GameEvent.h"
#include "net/GL_PlayerData.h"
#include "net/YS_NetLogic.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "reward/EFlyItemType.h"
#include "protocol/EItemType.h"
#include "reward/MoneyText.h"
#include "screens/FormData.h"
#include "sdk/GL_AD_Interface.h"
#include "sdk/GL_AD_Logic.h"

namespace SUIFW::Diplomats::Game {

namespace {

// Fills the first "{0}" with `a` and the first "{1}" with `b`; InitData passes the amount and its
// unit. A missing placeholder is skipped.
std::string Fill(std::string text, const std::string& a, const std::string& b) {
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, a);
  if (size_t at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, b);
  return text;
}

}  // namespace

void UI_IF_Fail::Init() {
  CurrentUIType().UIForms_Type = UIFormType::PopUp;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Dark;
  platform::GameObject* self = GetGameObject();
  _rewardText = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(self, "RewardCount");
  _failText = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(self, "PassText");
  RigisterButtonObjectEvent("_btnAgain", [this](platform::GameObject*) {
    CloseUIForm();
    GL_PlayerData::instance().IsPlayIdiomConjCoinRewardAD(true, true);
    // The form is closed before the video ends, so the action moves into the ad callback, which
    // then needs nothing from the form. Emptying the slot keeps Take from running it as well.
    auto action = std::move(_action);
    _action = nullptr;
    GL_AD_Logic::instance().PlayAD(GL_AD_Interface::AD_Reward_Reright, [action = std::move(action)](bool watched) mutable {
      RunOnce(action, watched ? 1 : 2);
    });
  });
  RigisterButtonObjectEvent("NextPass", [this](platform::GameObject*) { Take(2); });
  RigisterButtonObjectEvent("ClosePage", [this](platform::GameObject*) { Take(2); });
}

void UI_IF_Fail::InitData(const std::any& data) {
  FormData slots(data);
  _action = slots.Get<std::function<void(int)>>(0, nullptr);
  const int amount = slots.Get<int>(1, 0);
  const PlayerControl* control = GL_PlayerData::instance().GetPlayerControlConfig();
  platform::Text* reward = _rewardText.Get();
  platform::Text* pass = _failText.Get();
  // Here the amount is in hundredths of a yuan: 150 is stored as 1.5. A missing config falls
  // through to the coin branch.
  if (control && control->hasBougs == 1) {
    _rewardCount = static_cast<float>(amount) / 100.f;
    if (reward) {
      // Switched on again because an earlier opening with 0 coins may have hidden it.
      reward->GetGameObject()->SetActive(true);
      reward->SetText(Fill(_description, MoneyText::Yuan(amount), "元红包"));
    }
    if (pass) pass->SetText("红包领取");
    return;
  }
  _rewardCount = static_cast<float>(amount);
  if (reward) {
    reward->GetGameObject()->SetActive(amount != 0);
    if (amount != 0) reward->SetText(Fill(_description, std::to_string(amount), "金币"));
  }
  // With 0 coins the reward line is hidden and the button reads "下一关"; with 50 it reads "领取50金币".
  if (pass) pass->SetText(amount == 0 ? std::string("下一关") : "领取" + std::to_string(amount) + "金币");
}

void UI_IF_Fail::Refresh(bool /*recall*/) {
  const PlayerCostState* tier = GL_PlayerData::instance().GetPlayerCostState();
  if (tier && tier->costState() == CostState::Low) GL_AD_Logic::instance().PlayAD(GL_AD_Interface::AD_Native_LevelReward);
}

void UI_IF_Fail::Hiding() {
  GL_AD_Interface::instance().CloseNativeAd();
  BaseUIForm::Hiding();
}

void UI_IF_Fail::Take(int value) {
  // Closes first, so an action that opens another form does not have it closed by this call.
  // RunOnce empties the slot, and a second tap does nothing more.
  CloseUIForm();
  RunOnce(_action, value);
}

void UI_IF_Fail::ReRight(bool /*isShow*/) {
  GL_PlayerData& player = GL_PlayerData::instance();
  // The reply can arrive after the form has closed, so the callback captures nothing and fetches
  // the player again.
  YS_NetLogic::instance().UpgradeDouble(player.CurLevel(), 3, [](const Rewards& reward) {
    GL_PlayerData& p = GL_PlayerData::instance();
    // The balance is updated before RefreshCurrency is sent, so listeners that read it get the new
    // total.
    p.SetCoin(p.Coin() + reward.num);
    GL_GameEvent::instance().SendEvent(EEventID::RefreshCurrency, MakeEventParam(Logic::Fly::EFlyItemType::Coin));
    UI_HintMessage::_().ShowMessage("获得奖励金币：" + std::to_string(reward.num));
  });
  CloseUIForm();
}

}  // namespace SUIFW::Diplomats::Game

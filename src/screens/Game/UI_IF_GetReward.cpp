/*
 * Shows the reward for a cleared level and reports the player's choice through the callback the
 * opener passed in. Init finds the nodes and wires the buttons, InitData stores type, amount and
 * callback and picks the cash or the coin group, and Refresh draws the progress towards the daily
 * withdrawal. Both exits close the form first and then report one number: Confirm gives 2 at once,
 * Double gives 1 or 2 after the video has answered. The withdraw button also leaves through
 * Confirm, but only once _fill has reached 1.
 */
#include "screens/Game/UI_IF_GetReward.h"

#include <cmath>

#include "SUIFW/HostHelper.h"
#include "SUIFW/UIManager.h"
#include "SUIFW/UI_HintMessage.h"
#include "media/GL_AudioPlayback.h"
#include "net/GL_PlayerData.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "reward/MoneyText.h"
#include "screens/FormData.h"
#include "screens/Main/UI_IF_Main.h"
#include "sdk/GL_AD_Interface.h"
#include "sdk/GL_AD_Logic.h"
#include "sdk/GL_Analytics_Logic.h"

namespace SUIFW::Diplomats::Game {

using platform::GameObject;

namespace {

constexpr int kHideTip = 11;
constexpr int kHideSound = 7;

// Replaces only the first "{0}" and returns a text without that mark unchanged. The text is taken
// by value, so a template such as _withdrawTip can be filled again at the next opening.
std::string Fill(std::string text, const std::string& value) {
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

// Both groups hold a "BtnSure" and a "BtnDouble", so the search starts at the group and not at the
// form's root, where the name alone would not tell them apart.
platform::Button* ButtonAt(GameObject* group, const char* name) {
  GameObject* node = group ? HostHelper::FindTheChildNode(group, name) : nullptr;
  return node ? node->GetComponent<platform::Button>() : nullptr;
}

// A tier that is not known yet counts as not low, so Refresh starts no native ad for it.
bool IsLowTier() {
  const PlayerCostState* tier = GL_PlayerData::instance().GetPlayerCostState();
  return tier && tier->costState() == CostState::Low;
}

}  // namespace

void UI_IF_GetReward::Init() {
  CurrentUIType().UIForms_Type = UIFormType::PopUp;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Light;
  _isOpenMainUp = true;
  GameObject* self = GetGameObject();
  _rewardText = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(self, "RewardText");
  _group = HostHelper::FindTheChildNode(self, "Group");
  _groupCoin = HostHelper::FindTheChildNode(self, "GroupCoin");
  GameObject* coinSure = _groupCoin ? HostHelper::FindTheChildNode(_groupCoin.Get(), "BtnSure") : nullptr;
  _coinText = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(coinSure, "Text");
  _withdrawTips = HostHelper::FindTheChildNode(self, "WithDrawTips");
  GameObject* tips = _withdrawTips.Get();
  _fillImage = HostHelper::GetTheChildNodeComponetScripts<platform::Image>(tips, "Fill");
  _fillText = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(tips, "FillText");
  _withdrawImage = HostHelper::GetTheChildNodeComponetScripts<platform::Image>(tips, "WithDrawBtn");
  _tipsText = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(tips, "TipsText");

  // Shared by the close button and both "BtnSure" buttons: closing the pop-up counts as taking the
  // plain reward, so the quiz still gets its answer.
  auto sure = [this](GameObject*) {
    GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::GetRed);
    Confirm();
  };
  auto twice = [this](GameObject*) {
    GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::GetCoin);
    Double();
  };
  RigisterButtonObjectEvent("BtnClose", sure);
  RigisterButtonObjectEvent(ButtonAt(_group.Get(), "BtnSure"), sure);
  RigisterButtonObjectEvent(ButtonAt(_groupCoin.Get(), "BtnSure"), sure);
  RigisterButtonObjectEvent(ButtonAt(_group.Get(), "BtnDouble"), twice);
  RigisterButtonObjectEvent(ButtonAt(_groupCoin.Get(), "BtnDouble"), twice);
  RigisterButtonObjectEvent(ButtonAt(tips, "WithDrawBtn"), [this](GameObject*) { OnWithdraw(); });
}

void UI_IF_GetReward::InitData(const std::any& data) {
  FormData slots(data);
  _type = slots.Get<EItemType>(0, EItemType::None);
  _amount = slots.Get<int>(1, 0);
  _callback = slots.Get<std::function<void(int)>>(2, nullptr);
  // Only Bogus is drawn as cash. Any other type, the fallback None included, shows the coin group
  // and the fixed second description.
  const bool cash = _type == EItemType::Bogus;
  if (platform::Text* text = _rewardText.Get())
    text->SetText(cash ? Fill(_description[0], MoneyText::Yuan2(static_cast<std::int64_t>(_amount))) : _description[1]);
  if (GameObject* g = _group.Get()) g->SetActive(cash);
  if (GameObject* g = _groupCoin.Get()) g->SetActive(!cash);
  // With nothing to credit the button reads "下一关" (next level) instead of "0金币"; an amount of 500
  // reads "500金币".
  if (platform::Text* coin = _coinText.Get()) coin->SetText(_amount == 0 ? "下一关" : std::to_string(_amount) + "金币");
}

void UI_IF_GetReward::Refresh(bool /*recall*/) {
  if (IsLowTier()) GL_AD_Logic::instance().PlayAD(GL_AD_Interface::AD_Native_LevelReward);
  GL_PlayerData& player = GL_PlayerData::instance();
  const Net_CB_WithDraw* daily = player.GetWithDrawTarget(EWithDrawType::DailyWithDraw);
  if (GameObject* tips = _withdrawTips.Get()) tips->SetActive(daily != nullptr);
  // Without a daily target _fill goes back to 0, so no progress from an earlier opening can let
  // OnWithdraw through.
  if (!daily) {
    _fill = 0;
    return;
  }
  // The test on coupon avoids a division by zero, and a price of 0 counts as reached. For example,
  // 1500 coins against a price of 6000 give 0.25, shown as "25%" with the second sprite.
  _fill = daily->coupon > 0 ? static_cast<float>(player.Coin()) / static_cast<float>(daily->coupon) : 1.f;
  if (platform::Image* fill = _fillImage.Get()) fill->SetFillAmount(_fill);
  const bool ready = _fill >= 1;
  const size_t sprite = ready ? 0 : 1;
  if (platform::Image* button = _withdrawImage.Get(); button && sprite < withdrawSprites.size())
    button->SetSprite(withdrawSprites[sprite]);
  if (platform::Text* text = _fillText.Get())
    text->SetText(ready ? std::string("Max") : std::to_string(static_cast<int>(std::lround(_fill * 100))) + "%");
  if (platform::Text* text = _tipsText.Get())
    text->SetText(Fill(_withdrawTip, MoneyText::Yuan2(static_cast<std::int64_t>(daily->money))));
}

void UI_IF_GetReward::Hiding() {
  // The native ad is closed whatever the tier, although Refresh starts one only for the low tier.
  GL_AudioPlayback::instance().PlayTips(kHideTip);
  GL_AudioPlayback::instance().Play(kHideSound);
  GL_AD_Interface::instance().CloseNativeAd();
  BaseUIForm::Hiding();
}

void UI_IF_GetReward::Confirm() {
  // The form closes before the callback runs, so whatever the quiz does in answer comes after this
  // pop-up was told to go.
  CloseUIForm();
  RunOnce(_callback, 2);
}

void UI_IF_GetReward::Double() {
  CloseUIForm();
  GL_PlayerData::instance().IsPlayIdiomConjCoinRewardAD(true, true);
  // The form keeps no reference: the ad answers after it closed, maybe after it reopened.
  auto callback = std::move(_callback);
  // A moved-from std::function holds an unspecified value, so it is emptied explicitly; the only
  // usable callback is now the one the ad's lambda owns.
  _callback = nullptr;
  GL_AD_Logic::instance().PlayAD(GL_AD_Interface::AD_Reward_GetDoubleReward,
                                 [callback = std::move(callback)](bool watched) mutable {
                                   RunOnce(callback, watched ? 1 : 2);
                                 });
}

void UI_IF_GetReward::OnWithdraw() {
  // Below the price the form stays open and the callback is untouched, so the player can still
  // confirm or double.
  if (_fill < 1) {
    UI_HintMessage::_().ShowMessage("金币不足，请继续努力!");
    return;
  }
  UIManager* manager = UIManager::Current();
  // The tab is switched before Confirm, which still reports the plain reward. If the current main
  // form is not a UI_IF_Main, the switch is skipped and the pop-up closes all the same.
  if (auto* main = manager ? dynamic_cast<Main::UI_IF_Main*>(manager->GetMain()) : nullptr) main->ChangeToWithdrawPage();
  Confirm();
}

}  // namespace SUIFW::Diplomats::Game

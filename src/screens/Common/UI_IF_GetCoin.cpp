/*
 * Shows a cash reward and pays it out through a callback after an advert. InitData reads five
 * slots: amount, claim action, withdrawal chance, hide action and source page. The reward button
 * plays the advert for that page, runs the claim and closes; the other two buttons close without
 * claiming. Refresh opens a native advert, and Hiding closes it again.
 */
#include "screens/Common/UI_IF_GetCoin.h"

#include "SUIFW/HostHelper.h"
#include "core/GL_GameEvent.h"
#include "media/GL_AudioPlayback.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "reward/EFlyItemType.h"
#include "reward/MoneyText.h"
#include "screens/FormData.h"
#include "sdk/GL_AD_Interface.h"
#include "sdk/GL_AD_Logic.h"

namespace SUIFW::Diplomats::Common {

namespace {
constexpr int kShowTip = 11;
constexpr int kShowSound = 7;
}  // namespace

void UI_IF_GetCoin::Init() {
  CurrentUIType().UIForms_Type = UIFormType::PopUp;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Dark;
  _rewardCount = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(GetGameObject(), "RewardCount");
  RigisterButtonObjectEvent("GetRewardBtn", [this](platform::GameObject*) {
    // Any page other than the two task pages, including the default 0 if it is neither of them,
    // uses the level reward advert.
    const char* site = _page == static_cast<int>(TaskPageType::RedPage)    ? GL_AD_Interface::AD_Reward_TaskRedPage
                       : _page == static_cast<int>(TaskPageType::TaskPage) ? GL_AD_Interface::AD_Reward_TaskNormal
                                                                           : GL_AD_Interface::AD_Reward_GetLevelReward;
    // The advert may end after the form is gone. The weak reference then yields null and the claim
    // is not run.
    platform::Weak<UI_IF_GetCoin> self(this);
    GL_AD_Logic::instance().PlayAD(site, [self](bool) {
      UI_IF_GetCoin* form = self.Get();
      if (!form) return;
      // Claiming comes before closing, so the currency refresh sent from Hiding follows the claim.
      RunOnce(form->_claim);
      form->CloseUIForm();
    });
  });
  RigisterButtonObjectEvent("ClosePage", [this](platform::GameObject*) { CloseUIForm(); });
  RigisterButtonObjectEvent("CloseTop", [this](platform::GameObject*) { CloseUIForm(); });
}

void UI_IF_GetCoin::InitData(const std::any& data) {
  FormData slots(data);
  const double yuan = slots.Get<double>(0, 0);
  const double chance = slots.Get<double>(2, 0);
  if (platform::Text* text = _rewardCount.Get()) {
    // A positive chance wins over the amount: with 0.5 in slot 2 the text speaks of a withdrawal
    // chance and slot 0 is not shown. With slot 2 absent, chance is 0 and the amount is shown.
    text->SetText(chance > 0 ? "恭喜您成功获得<color=#ff0000>" + MoneyText::Yuan2(chance) + "</color>元现金红包提现机会"
                             : "恭喜获得<color=#ff0000>" + MoneyText::Yuan2(yuan) + "</color>元现金红包");
  }
  _claim = slots.Get<std::function<void()>>(1, nullptr);
  _onHide = slots.Get<std::function<void()>>(3, nullptr);
  _page = static_cast<int>(slots.Get<TaskPageType>(4, static_cast<TaskPageType>(0)));
}

void UI_IF_GetCoin::Refresh(bool /*recall*/) {
  GL_AudioPlayback::instance().PlayTips(kShowTip);
  GL_AudioPlayback::instance().Play(kShowSound);
  GL_AD_Logic::instance().PlayAD(GL_AD_Interface::AD_Native_LevelReward);
}

// Runs for each way of closing, so the currency refresh and the hide action happen even when
// nothing was claimed.
void UI_IF_GetCoin::Hiding() {
  GL_GameEvent::instance().SendEvent(EEventID::RefreshCurrency, MakeEventParam(Logic::Fly::EFlyItemType::Bogus));
  GL_AD_Interface::instance().CloseNativeAd();
  RunOnce(_onHide);
  BaseUIForm::Hiding();
}

}  // namespace SUIFW::Diplomats::Common

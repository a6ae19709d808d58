/*
 * Presents a reward with two ways out and remembers which one was taken. InitData resets the state
 * of the last opening and fills the texts; OnSure then plays a video, while OnClose can still
 * claim the single reward of a drag red packet. Server claims go through ClaimThenResult, which
 * opens the result pop-up when the reply arrives; a task reward is credited to the player on the
 * spot instead. Hiding runs on the way out and uses _playedAd to decide on an interstitial.
 */
#include "screens/Common/UI_IF_GetNormal.h"

#include "SUIFW/HostHelper.h"
#include "SUIFW/SysDefine.h"
#include "SUIFW/UI_Diplomats.h"
#include "SUIFW/UI_HintMessage.h"
#include "core/GL_GameEvent.h"
#include "net/GL_PlayerData.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "reward/EFlyItemType.h"
#include "reward/MoneyText.h"
#include "screens/FormData.h"
#include "sdk/GL_AD_Interface.h"
#include "sdk/GL_AD_Logic.h"
#include "sdk/GL_Analytics_Logic.h"

namespace SUIFW::Diplomats::Common {

namespace {

// Replaces only the first "{0}"; a text without one comes back unchanged. "只领{0}金币" with "50"
// gives "只领50金币".
std::string Fill(std::string text, const std::string& value) {
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

void UI_IF_GetNormal::Init() {
  CurrentUIType().UIForms_Type = UIFormType::PopUp;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Dark;
  platform::GameObject* self = GetGameObject();
  _titleText = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(self, "TitleText");
  _coinReward = HostHelper::FindTheChildNode(self, "CoinReward");
  _redReward = HostHelper::FindTheChildNode(self, "RedReward");
  // Both reward nodes have a child called "RewardText", so each search starts at its own node;
  // from the form's root the two could not be told apart.
  _coinText = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(_coinReward.Get(), "RewardText");
  _redText = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(_redReward.Get(), "RewardText");
  _sureText = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(self, "SureText");
  _onlyRedGet = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(self, "OnlyRedGet");
  RigisterButtonObjectEvent("BtnSure", [this](platform::GameObject*) { OnSure(); });
  RigisterButtonObjectEvent("BtnClose", [this](platform::GameObject*) { OnClose(); });
  // Closes without claiming anything, unlike BtnClose, which goes through OnClose.
  RigisterButtonObjectEvent("ExitPage", [this](platform::GameObject*) { CloseUIForm(); });
}

void UI_IF_GetNormal::InitData(const std::any& data) {
  FormData slots(data);
  // The single amounts are read only for a drag red packet, so without this reset another source
  // would keep those of an earlier opening.
  _singleBogus = 0;
  _singleCoin = 0;
  _getReward = true;
  _playedAd = false;
  _source = slots.Get<ERewardSource>(0, ERewardSource::None);
  const bool drag = _source == ERewardSource::DragRedpack;
  auto set = [](const platform::Weak<platform::Text>& text, const std::string& value) {
    if (platform::Text* t = text.Get()) t->SetText(value);
  };
  set(_titleText, drag ? _titles[0] : _titles[1]);
  set(_sureText, drag ? _sureTexts[0] : _sureTexts[1]);
  if (!drag) set(_onlyRedGet, _singleTexts[1]);
  _coin = slots.Get<int>(1, 0);
  // An amount of 0 or less hides the whole row; its text is still set but not seen.
  if (platform::GameObject* node = _coinReward.Get()) node->SetActive(_coin > 0);
  set(_coinText, "+" + std::to_string(_coin));
  _bogus = slots.Get<int>(2, 0);
  if (platform::GameObject* node = _redReward.Get()) node->SetActive(_bogus > 0);
  set(_redText, "+" + std::to_string(MoneyText::CoinEquivalent(_bogus)));
  if (drag) {
    // The label is first written for cash and then corrected: a single coin amount wins over cash.
    // With cash 30 and coin 50 it ends as "只领50金币"; with coin 0 the cash text stays.
    _singleBogus = slots.Get<int>(3, 0);
    set(_onlyRedGet, Fill(_singleTexts[0], std::to_string(MoneyText::CoinEquivalent(_singleBogus))));
    _singleCoin = slots.Get<int>(4, 0);
    if (_singleCoin > 0) {
      set(_onlyRedGet, Fill(_singleTexts[2], std::to_string(_singleCoin)));
    } else if (_singleBogus <= 0) {
      // Neither single amount is above 0, so the label offers giving up and OnClose closes without
      // sending a claim.
      _getReward = false;
      set(_onlyRedGet, _singleTexts[1]);
    }
  }
  _action = slots.Get<std::function<void()>>(5, nullptr);
}

void UI_IF_GetNormal::Refresh(bool /*recall*/) {
  // The tier can be null, in which case no ad is requested; only the Low cost state gets one.
  const PlayerCostState* tier = GL_PlayerData::instance().GetPlayerCostState();
  if (tier && tier->costState() == CostState::Low) GL_AD_Logic::instance().PlayAD(GL_AD_Interface::AD_Native_DragRedPack);
}

void UI_IF_GetNormal::ClaimThenResult(bool isView) {
  // The claim answers after the form closed; it keeps what it needs by value.
  auto action = std::move(_action);
  // A moved-from std::function has an unspecified value, so the slot is emptied explicitly to keep
  // the action from running a second time.
  _action = nullptr;
  // The source is passed on by its numeric value, so ERewardSource and EVideoRedpackType must
  // agree on the numbers used here.
  GL_PlayerData::instance().SendGetVideoRedpack(
      static_cast<EVideoRedpackType>(_source), isView, [action = std::move(action), isView](const Net_CB_VideoRedGet& reply) mutable {
        // The opener's action runs before the result pop-up is requested. The lambda is mutable
        // because RunOnce empties the captured copy.
        RunOnce(action);
        // The slots follow UI_IF_GetResult::InitData: rewards, action, isActiveMainUp, isFinishAd.
        // A reply without rewards becomes an empty list, and the action is left empty because it
        // has just run here.
        UI_Diplomats::instance().ShowUI(
            SysDefine::UI_Path_GetResult,
            std::vector<std::any>{reply.rewards.value_or(std::vector<Rewards>{}), std::function<void()>(), false, isView});
      });
}

void UI_IF_GetNormal::OnSure() {
  // Set on the press, not on success, so a video that was broken off also stops Hiding from adding
  // an interstitial.
  _playedAd = true;
  const bool drag = _source == ERewardSource::DragRedpack;
  if (drag) GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::TurnGetRed);
  // The video ends later, when the form may be gone, so the callback holds a weak reference and
  // its own copy of drag.
  platform::Weak<UI_IF_GetNormal> self(this);
  GL_AD_Logic::instance().PlayAD(GL_AD_Interface::AD_Reward_NormalGetCoin, [self, drag](bool watched) {
    UI_IF_GetNormal* form = self.Get();
    if (!watched || !form) return;  // the pop-up stays for another try
    if (drag) GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::TurnRedGetFinish);
    // The fields are still read after this call, so closing must leave the form object alive.
    form->CloseUIForm();
    // Everything but a task reward is claimed from the server; a task reward falls through and is
    // added to the local balances below.
    if (form->_source != ERewardSource::TaskReward) {
      form->ClaimThenResult(true);
      return;
    }
    GL_PlayerData& player = GL_PlayerData::instance();
    if (form->_coin > 0) {
      // The balance is changed before the event goes out, so a listener that reads it sees the new
      // amount. Coin and cash are handled separately, and a task that pays both shows two
      // messages.
      player.SetCoin(player.Coin() + form->_coin);
      GL_GameEvent::instance().SendEvent(EEventID::RefreshCurrency, MakeEventParam(Logic::Fly::EFlyItemType::Coin));
      UI_HintMessage::_().ShowMessage("恭喜获得" + std::to_string(form->_coin) + "金币");
    }
    if (form->_bogus > 0) {
      player.SetBogus(player.Bogus() + static_cast<float>(form->_bogus));
      GL_GameEvent::instance().SendEvent(EEventID::RefreshCurrency, MakeEventParam(Logic::Fly::EFlyItemType::Bogus));
      UI_HintMessage::_().ShowMessage("恭喜获得" + MoneyText::Yuan(form->_bogus) + "元");
    }
    // Reached only by task rewards; on the other path ClaimThenResult has already taken the
    // action.
    RunOnce(form->_action);
  });
}

void UI_IF_GetNormal::OnClose() {
  CloseUIForm();
  // Only a drag red packet with a single reward claims here, with isView false. Closing a task
  // reward grants nothing and leaves its action unrun.
  if (_getReward && _source == ERewardSource::DragRedpack) ClaimThenResult(false);
}

void UI_IF_GetNormal::Hiding() {
  GL_AD_Interface::instance().CloseBannerAd();
  // Only a drag red packet dismissed without pressing the video button gets the interstitial.
  if (_source == ERewardSource::DragRedpack && !_playedAd) GL_AD_Logic::instance().PLayInterstitial();
  BaseUIForm::Hiding();
}

}  // namespace SUIFW::Diplomats::Common

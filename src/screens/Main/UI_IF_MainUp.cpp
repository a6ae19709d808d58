/*
 * Runs the top bar's coin and cash counters and the shortcuts from them to the withdraw page. A
 * RefreshCurrency event reaches OnRefreshCurrency, which unpacks the payload and hands it to
 * DoUpLogic; that starts the flying burst and the number roll, and the roll's end callback renews
 * the hints. Balances are read from GL_PlayerData whenever they are needed, while the bar keeps
 * only the values its next roll starts from. Init must run first because it finds the labels, and
 * Refresh then subscribes to the event until Hiding or OnDestroy. The bar's update also drives the
 * shared Fly_Manager.
 */
#include "screens/Main/UI_IF_MainUp.h"

#include <vector>

#include "SUIFW/HostHelper.h"
#include "SUIFW/SysDefine.h"
#include "SUIFW/UIManager.h"
#include "SUIFW/UI_Diplomats.h"
#include "SUIFW/Helps/UI_AnimHelper.h"
#include "config/DDebug.h"
#include "core/GL_GameEvent.h"
#include "media/GL_AudioPlayback.h"
#include "net/GL_PlayerData.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "reward/Fly_MainUp.h"
#include "reward/Fly_Manager.h"
#include "reward/MoneyText.h"
#include "save/GL_CoreData.h"
#include "screens/Main/UI_IF_Main.h"

namespace SUIFW::Diplomats::Main {

using Logic::Fly::EFlyItemType;
using Logic::MainUp::Fly_MainUp;

// Picked by position, so the order matters: ChangeShowBogus uses entry 6 for missing cash, 2 for
// missing levels and 4 when both goals are met.
const char* const UI_IF_MainUp::_bogusStr[7] = {
    "再赚：<color=#fb3234>{0}</color>元",
    "提现：<color=#fb3234>300</color>元",
    "今日通关<color=#fb3234>{0}</color>关可提现",
    "连续登录7天即可提现",
    "即可提现",
    "还差{0}天",
    "还差<color=#fb3234>{0}</color>元可提现<color=#fb3234>{1}</color>元",
};

namespace {

constexpr int kRollSound = 5;  // audio row of the counter roll
// In yuan, while the balance it is compared with is in fen, so 300 becomes 30000 there. Entry 1 of
// _bogusStr spells out its own 300 and does not follow this constant.
constexpr int kCashGoalYuan = 300;
constexpr int kDailyLevelGoal = 80;

// Replaces the first {0} and then the first {1}; a placeholder that is absent is skipped. Since
// {1} is searched after the first replacement, a {1} inside the first value would be replaced too.
std::string Fill(std::string text, const std::string& a, const std::string& b = {}) {
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, a);
  if (size_t at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, b);
  return text;
}

// Null when there is no manager or its main form is not a UI_IF_Main, so callers check the result
// before use.
UI_IF_Main* MainForm() {
  UIManager* manager = UIManager::Current();
  return manager ? dynamic_cast<UI_IF_Main*>(manager->GetMain()) : nullptr;
}

}  // namespace

// [SECTION] Form hooks

void UI_IF_MainUp::Init() {
  CurrentUIType().UIForms_Type = UIFormType::PopUp;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Pentrate;
  _isNeedRefresh = false;
  platform::GameObject* self = GetGameObject();
  _root = HostHelper::FindTheChildNode(self, "Root");
  _coin = HostHelper::FindTheChildNode(self, "Coin");
  _bogus = HostHelper::FindTheChildNode(self, "Bogus");
  _txtGoldIngot = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(_coin.Get(), "_txtGoldIngot");
  _coinText = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(_coin.Get(), "CoinText");
  // ShowTarget switches this parent rather than the label, so the whole bubble goes away with its
  // text.
  if (_coinText) _coinBubble = _coinText->GetGameObject()->Parent();
  _txtBogus = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(_bogus.Get(), "Number");
  _target = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(_bogus.Get(), "Target");
  _bogusBtn = HostHelper::FindTheChildNode(self, "BogusBtn");
  RigisterButtonObjectEvent("CoinBtn", [this](platform::GameObject*) { GoWithdraw(); });
  RigisterButtonObjectEvent("BogusBtn", [this](platform::GameObject*) { GoWithdraw(); });
  RigisterButtonObjectEvent("Setting",
                            [](platform::GameObject*) { UI_Diplomats::instance().ShowUI(SysDefine::UI_Path_Setting); });
  // Has to follow the lookup of _target, without which it returns at once.
  ChangeShowBogus();
  Fly_MainUp::Attach(*this);
}

void UI_IF_MainUp::Refresh(bool /*recall*/) {
  // Refresh can run again while the bar is already subscribed; the flag keeps it to one
  // registration, which one unregistration can undo.
  if (!_listening) {
    GL_GameEvent::instance().RegisterEvent(EEventID::RefreshCurrency,
                                           EventCallBack(this, &UI_IF_MainUp::OnRefreshCurrency));
    _listening = true;
  }
  const PlayerControl* control = GL_PlayerData::instance().GetPlayerControlConfig();
  // Only the value 2 hides the cash button; with no configuration it stays visible.
  if (platform::GameObject* btn = _bogusBtn.Get()) btn->SetActive(!control || control->hasBougs != 2);
  // Sets the counters without a roll, so a change that happened while the bar was not listening
  // appears at once.
  SetBoth();
  ShowTarget();
}

void UI_IF_MainUp::Display(bool redisplay) {
  BaseUIForm::Display(redisplay);
  GetGameObject()->SetAsLastSibling();  // above the pop-ups that brought it up
}

void UI_IF_MainUp::Hiding() {
  if (_listening) {
    GL_GameEvent::instance().UnregisterEvent(EEventID::RefreshCurrency,
                                             EventCallBack(this, &UI_IF_MainUp::OnRefreshCurrency));
    _listening = false;
  }
  BaseUIForm::Hiding();
}

void UI_IF_MainUp::onUpdate() { Logic::Fly::Fly_Manager::instance().DoUpdate(platform::Time::DeltaTime()); }

void UI_IF_MainUp::OnDestroy() {
  // Covers destruction without a preceding Hiding; after Hiding the flag is already false and
  // nothing is unregistered twice.
  if (_listening)
    GL_GameEvent::instance().UnregisterEvent(EEventID::RefreshCurrency,
                                             EventCallBack(this, &UI_IF_MainUp::OnRefreshCurrency));
  _listening = false;
  BaseUIForm::OnDestroy();
}

bool UI_IF_MainUp::IsBarHiddenPage() const {
  UI_IF_Main* main = MainForm();
  return main && main->IsWithdrawPageShown();
}

void UI_IF_MainUp::GoWithdraw() {
  if (UI_IF_Main* main = MainForm()) main->ChangeToWithdrawPage();
}

// [SECTION] Counters

void UI_IF_MainUp::OnRefreshCurrency(EventParamPtr param) {
  using Vec3 = platform::Vec3;
  // The payload's template arguments choose the branch, so a sender must use one of these exact
  // combinations. An empty event just rewrites both counters.
  if (!param) return DoUpLogic(EFlyItemType::None, {}, false);
  if (auto one = std::dynamic_pointer_cast<EventParam<EFlyItemType>>(param))
    return DoUpLogic(one->_param(), {}, false);
  if (auto list = std::dynamic_pointer_cast<EventParam<std::vector<EFlyItemType>>>(param)) {
    // Types are handled in list order, each with a default start position.
    for (EFlyItemType type : list->_param()) DoUpLogic(type, {}, false);
    return;
  }
  if (auto at = std::dynamic_pointer_cast<EventParam<EFlyItemType, Vec3>>(param))
    return DoUpLogic(at->_param(), at->_param2(), false);
  if (auto fly = std::dynamic_pointer_cast<EventParam<EFlyItemType, Vec3, bool>>(param))
    return DoUpLogic(fly->_param(), fly->_param2(), fly->_param3());
  // An unknown payload is only logged; the counters keep their old text.
  DDebug::LogError("转换飞行类型失败，请检查");
}

// Writes the labels and the roll start values together, so the next roll begins at the number on
// screen.
void UI_IF_MainUp::SetBoth() {
  GL_PlayerData& player = GL_PlayerData::instance();
  if (platform::Text* coins = _txtGoldIngot.Get()) coins->SetText(std::to_string(player.Coin()));
  if (platform::Text* cash = _txtBogus.Get()) cash->SetText(MoneyText::Yuan2(player.Bogus_Convert()) + "元");
  _coinTextShow = static_cast<float>(player.Coin());
  _bogusTextShow = player.Bogus_Convert();
}

// The label's text serves as the change test: if it already equals the formatted balance, there is
// no burst or roll, and control breaks out to the closing step at the end. The strings built here
// must therefore match the format SetBoth and the roll callbacks write.
void UI_IF_MainUp::DoUpLogic(EFlyItemType type, platform::Vec3 startPos, bool isActivityMainUp) {
  GL_PlayerData& player = GL_PlayerData::instance();
  const std::string c = std::to_string(player.Coin());
  const std::string b = MoneyText::Yuan2(player.Bogus_Convert()) + "元";
  Fly_MainUp* fly = Fly_MainUp::_();
  switch (type) {
    case EFlyItemType::None: SetBoth(); return;
    case EFlyItemType::Coin: {
      platform::Text* text = _txtGoldIngot.Get();
      if (!text || text->GetText() == c) break;
      GL_AudioPlayback::instance().Play(kRollSound);
      if (fly) fly->FlyCoin(kBurstCount, startPos, isActivityMainUp);
      // The roll ends after this call has returned, when the bar may be gone, so the callback
      // holds a weak handle and checks it.
      platform::Weak<UI_IF_MainUp> self(this);
      Helps::UI_AnimHelper::AddVauleAnim(EItemType::Coin, text, static_cast<float>(player.Coin()), kCoinRollSeconds,
                                         _coinTextShow, [self] {
                                           UI_IF_MainUp* bar = self.Get();
                                           if (!bar) return;
                                           bar->ShowTarget();
                                           bar->ShowTips();
                                           // Reads the balance again, as it may have changed
                                           // during the roll.
                                           if (platform::Text* t = bar->_txtGoldIngot.Get())
                                             t->SetText(std::to_string(GL_PlayerData::instance().Coin()));
                                         },
                                         false);
      // Moved to the new balance at once, not at the roll's end. Going from 100 to 150 and then
      // 180, the second roll starts at 150 even if the first is still running.
      _coinTextShow = static_cast<float>(player.Coin());
      return;
    }
    case EFlyItemType::Bogus: {
      platform::Text* text = _txtBogus.Get();
      if (!text || text->GetText() == b) break;
      if (fly) fly->FlyBogus(kBurstCount, startPos, isActivityMainUp);
      platform::Weak<UI_IF_MainUp> self(this);
      Helps::UI_AnimHelper::AddVauleAnim(EItemType::Bogus, text, player.Bogus_Convert(), kBogusRollSeconds,
                                         _bogusTextShow, [self] {
                                           UI_IF_MainUp* bar = self.Get();
                                           if (!bar) return;
                                           bar->ChangeShowBogus();
                                           if (platform::Text* t = bar->_txtBogus.Get())
                                             t->SetText(MoneyText::Yuan2(GL_PlayerData::instance().Bogus_Convert()) + "元");
                                         },
                                         true);
      _bogusTextShow = player.Bogus_Convert();
      return;
    }
    default: return;
  }
  // Nothing flew: a burst that brought the bar up must still let it go again.
  if (isActivityMainUp && fly) fly->CloseMainUp();
}

// [SECTION] Hints

void UI_IF_MainUp::ShowTarget() {
  GL_PlayerData& player = GL_PlayerData::instance();
  const Net_CB_WithDraw* daily = player.GetWithDrawTarget(EWithDrawType::DailyWithDraw);
  if (platform::GameObject* bubble = _coinBubble.Get()) bubble->SetActive(daily != nullptr);
  platform::Text* text = _coinText.Get();
  if (!daily || !text) return;
  // With a coupon of 3000 and 2500 coins the bubble shows 500 missing; from 3000 coins on it shows
  // the ready text instead.
  const int missing = daily->coupon - player.Coin();
  text->SetText(missing <= 0 ? std::string("立即提现")
                             : "差<color=#FF0000>" + std::to_string(missing) + "</color>金币提现");
}

// Runs at the end of a coin roll, so the page switch comes after the counter has finished moving.
void UI_IF_MainUp::ShowTips() {
  GL_PlayerData& player = GL_PlayerData::instance();
  if (!player.IsEnoughCoin()) return;
  GL_CoreData& core = GL_CoreData::instance();
  // A player who earns little from ads is sent to the withdraw page once a run; the others each time.
  if (!core.IsEcpm()) {
    if (core.ShowPage) return;
    // Kept in GL_CoreData rather than in the bar, so a newly created bar still sees it.
    core.ShowPage = true;
  }
  GoWithdraw();
}

// Tests the cash goal before the level goal. At 29950 fen the hint gives the missing 50 fen,
// converted by Yuan2; at exactly 30000 it moves on to levels, where 75 cleared today leaves 5, and
// 80 or more selects the ready text.
void UI_IF_MainUp::ChangeShowBogus() {
  platform::Text* target = _target.Get();
  if (!target) return;
  target->GetGameObject()->SetActive(false);
  GL_PlayerData& player = GL_PlayerData::instance();
  const auto fen = static_cast<std::int64_t>(player.Bogus());
  if (fen < kCashGoalYuan * 100) {
    target->SetText(Fill(_bogusStr[6], MoneyText::Yuan2(std::int64_t{kCashGoalYuan} * 100 - fen),
                         std::to_string(kCashGoalYuan)));
  } else if (player.UserDayLevel() < kDailyLevelGoal) {
    target->SetText(Fill(_bogusStr[2], std::to_string(kDailyLevelGoal - player.UserDayLevel())));
  } else {
    target->SetText(_bogusStr[4]);
  }
}

}  // namespace SUIFW::Diplomats::Main

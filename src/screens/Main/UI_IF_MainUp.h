#pragma once
// "MainUp": the top currency bar over the main screen and the reward pop-ups. It shows the coin
// and cash balances of the player model; whenever a reward raises one (EEventID::RefreshCurrency)
// its counter rolls up to the new value while a burst of icons flies into it from where the
// reward appeared. Its two counters open the withdraw page, its gear the settings.
//
// Nodes: "Root" (fly root), "Coin" with "_txtGoldIngot" (coins) and "CoinText" (withdraw
// bubble), "CoinBtn", "Bogus" with "Number" (cash) and "Target" (cash hint), "BogusBtn", "Setting".

#include <string>

#include "SUIFW/BaseUIForm.h"
#include "core/EventParam.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "reward/EFlyItemType.h"
#include "reward/IF_MainUp.h"

namespace platform {
class Text;
}

namespace SUIFW::Diplomats::Main {

class UI_IF_MainUp : public platform::Copyable<UI_IF_MainUp, BaseUIForm>, public Logic::MainUp::IF_MainUp {
public:
  // Icons in each burst.
  static constexpr int kBurstCount = 5;
  static constexpr float kCoinRollSeconds = 1.5f;
  static constexpr float kBogusRollSeconds = 0.3f;

  void Init() override;
  void Refresh(bool recall) override;
  void onUpdate() override;
  void Display(bool redisplay) override;
  void Hiding() override;
  void OnDestroy() override;

  // One balance change: rolls the counter of `type` (None: sets both at once) and sends the
  // burst from `startPos` (canvas units from the screen's centre).
  void DoUpLogic(Logic::Fly::EFlyItemType type, platform::Vec3 startPos, bool isActivityMainUp);
  // The withdraw bubble under the coins.
  void ShowTarget();
  // The cash hint line.
  void ChangeShowBogus();

  // The counters' texts and what they last rolled to.
  platform::Text* CoinCounter() const { return _txtGoldIngot.Get(); }
  platform::Text* BogusCounter() const { return _txtBogus.Get(); }
  float CoinTextShow() const { return _coinTextShow; }
  float BogusTextShow() const { return _bogusTextShow; }

  // [SECTION] IF_MainUp
  platform::GameObject* GetCoinTargetPos() override { return _coin.Get(); }
  platform::GameObject* GetBogusTargetPos() override { return _bogus.Get(); }
  platform::GameObject* GetFlyRootPos() override { return _root.Get(); }
  platform::GameObject* BarObject() override { return GetGameObject(); }
  bool IsBarHiddenPage() const override;

  bool ShowPoint = true;  // kept as the bar has it; nothing reads it
  std::string _coinNow = "再赚<color=#E34318>{0}金币</color>";
  static const char* const _bogusStr[7];

private:
  void OnRefreshCurrency(EventParamPtr param);
  void ShowTips();
  void GoWithdraw();
  void SetBoth();

  platform::Weak<platform::GameObject> _root, _coin, _bogus, _bogusBtn, _coinBubble;
  platform::Weak<platform::Text> _txtGoldIngot, _coinText, _txtBogus, _target;
  float _coinTextShow = 0;
  float _bogusTextShow = 0;
  bool _listening = false;
};

}  // namespace SUIFW::Diplomats::Main

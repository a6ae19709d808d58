#pragma once
// "NewPlayerTips": announces the one-off new-player bonus and grants it when it closes, whichever
// button closed it. Opened with [the claim reply (Net_CB_GamecoreAccept), bool: bring the top
// bar up for the coins].
//
// Nodes: "Description", "Btn_Sign", "Btn_Back".

#include <string>

#include "SUIFW/BaseUIForm.h"
#include "protocol/records/Net_CB_Reward.h"

namespace platform {
class Text;
}

namespace SUIFW::Diplomats::Common {

class UI_IF_NewPlayerTips : public platform::Copyable<UI_IF_NewPlayerTips, BaseUIForm> {
public:
  static constexpr const char* kDescription =
      "恭喜成功获得新人奖金<color=#ff0000>{0}</color>金币,\n可以立即提现<color=#ff0000>{1}</color>元";

  void Init() override;
  void InitData(const std::any& data) override;
  void Refresh(bool) override;
  void onUpdate() override {}
  void OnHide() override;

  // The bonus text for `coins`: the coins and their yuan value (coins / 100000, two decimals).
  static std::string Describe(int coins);

private:
  int Coins() const;

  platform::Weak<platform::Text> _descriptionText;
  Net_CB_GamecoreAccept _gamecoreAccept;
  bool _isActiveMainUp = false;
  bool _granted = true;  // nothing to grant until it is shown with a reply
};

}  // namespace SUIFW::Diplomats::Common

#pragma once
// "GetResult": the reward-received pop-up of every server-granted reward list (video red packets,
// milestones, the guide's first red packet, tasks, activities). It counts the amounts up, and
// when confirmed credits them (each flying to the top bar with its toast), then runs the
// caller's action once.
//
// Opened with [std::vector<Rewards>, std::function<void()> action, bool isActiveMainUp,
// bool isFinishAd]; a missing or mistyped slot is ignored (the flags default to false). Nodes:
// "CoinGet" and "RedGet" (each with "RewardText"), "BtnSure".

#include <functional>
#include <vector>

#include "SUIFW/BaseUIForm.h"
#include "protocol/records/Rewards.h"
#include "platform/Object.h"

namespace platform {
class Text;
}

namespace SUIFW::Diplomats::Common {

class UI_IF_GetResult : public platform::Copyable<UI_IF_GetResult, BaseUIForm> {
public:
  static constexpr float kCoinRollSeconds = 1;
  static constexpr float kCashRollSeconds = 0.5f;

  void Init() override;
  void InitData(const std::any& data) override;
  void Refresh(bool recall) override;
  void onUpdate() override {}
  void Hiding() override;

  void Confirm();
  const std::vector<Rewards>& PendingRewards() const { return _curRewards; }
  bool IsActiveMainUp() const { return _isActiveMainUp; }
  bool IsFinishAd() const { return _isFinishAd; }

private:
  platform::Weak<platform::GameObject> CoinGet, RedGet;
  platform::Weak<platform::Text> _txtGoin, _txtRed;
  std::vector<Rewards> _curRewards;
  std::function<void()> _callback;
  bool _isActiveMainUp = false;
  bool _isFinishAd = false;
};

}  // namespace SUIFW::Diplomats::Common

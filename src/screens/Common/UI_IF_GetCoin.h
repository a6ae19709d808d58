#pragma once
// "GetCoin": a cash red-packet pop-up. Its button plays the video of its page and then runs the
// claim action, whatever the video's outcome; hiding it rolls the cash counter and runs the
// hide action once. No flow of the game opens it by name yet.
//
// Opened with [float yuan, std::function<void()> claim, float withdraw-chance yuan (above 0
// replaces the text), std::function<void()> on hide, TaskPageType]. Nodes: "RewardCount",
// "GetRewardBtn", "ClosePage", "CloseTop".

#include <functional>

#include "SUIFW/BaseUIForm.h"
#include "platform/Object.h"
#include "task/TaskPageType.h"

namespace platform {
class Text;
}

namespace SUIFW::Diplomats::Common {

class UI_IF_GetCoin : public platform::Copyable<UI_IF_GetCoin, BaseUIForm> {
public:
  void Init() override;
  void InitData(const std::any& data) override;
  void Refresh(bool recall) override;
  void onUpdate() override {}
  void Hiding() override;

private:
  std::function<void()> _claim;
  std::function<void()> _onHide;
  int _page = 0;  // a TaskPageType, 0 for none
  platform::Weak<platform::Text> _rewardCount;
};

}  // namespace SUIFW::Diplomats::Common

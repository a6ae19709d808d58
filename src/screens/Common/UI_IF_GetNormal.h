#pragma once
// "GetNormal": the double-or-single claim of the draggable red packet and of task rewards. Its
// main button plays a video and claims the double reward; for the red packet the close button
// claims the single one (or gives up when there is none).
//
// Opened with [ERewardSource, int coin, int bogus, int single cash, int single coin,
// std::function<void()> after a claim]. Nodes: "TitleText", "CoinReward" and "RedReward" (each
// with "RewardText"), "SureText", "OnlyRedGet", buttons "BtnSure", "BtnClose", "ExitPage".

#include <functional>
#include <string>
#include <vector>

#include "SUIFW/BaseUIForm.h"
#include "platform/Object.h"
#include "reward/ERewardSource.h"

namespace platform {
class Text;
}

namespace SUIFW::Diplomats::Common {

class UI_IF_GetNormal : public platform::Copyable<UI_IF_GetNormal, BaseUIForm> {
public:
  void Init() override;
  void InitData(const std::any& data) override;
  void Refresh(bool recall) override;
  void onUpdate() override {}
  void Hiding() override;

  void OnSure();
  void OnClose();
  bool GetRewardFlag() const { return _getReward; }
  ERewardSource Source() const { return _source; }

  std::vector<std::string> _titles = {"转圈红包", "任务奖励"};
  std::vector<std::string> _sureTexts = {"领双份奖励", "立即领取"};
  std::vector<std::string> _singleTexts = {"只领{0}红包", "放弃领取", "只领{0}金币"};

private:
  void ClaimThenResult(bool isView);

  ERewardSource _source = ERewardSource::None;
  int _coin = 0;
  int _bogus = 0;
  int _singleBogus = 0;
  int _singleCoin = 0;
  std::function<void()> _action;
  bool _getReward = true;
  bool _playedAd = false;
  platform::Weak<platform::Text> _titleText, _coinText, _redText, _sureText, _onlyRedGet;
  platform::Weak<platform::GameObject> _coinReward, _redReward;
};

}  // namespace SUIFW::Diplomats::Common

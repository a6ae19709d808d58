#pragma once
// "GetReward": the level-clear pop-up. It shows the level's reward (cash or coins) and the
// progress towards the day's coin withdrawal, and hands the result back to the quiz: 2 for the
// plain reward, 1 when the player doubled it by watching a video to its end (2 if the video
// failed). The callback runs once per opening.
//
// Opened with [EItemType, int amount, std::function<void(int)>]. Nodes: "BtnClose", "RewardText",
// "Group" ("BtnSure", "BtnDouble"), "GroupCoin" ("BtnSure" with "Text", "BtnDouble"),
// "WithDrawTips" ("Fill", "FillText", "WithDrawBtn", "TipsText"). Template property
// withdrawSprites: the withdraw button's two sprites (ready, not yet).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SUIFW/BaseUIForm.h"
#include "platform/Object.h"
#include "protocol/EItemType.h"

namespace platform {
class Image;
class Sprite;
class Text;
}  // namespace platform

namespace SUIFW::Diplomats::Game {

class UI_IF_GetReward : public platform::Copyable<UI_IF_GetReward, BaseUIForm> {
public:
  void Init() override;
  void InitData(const std::any& data) override;
  void Refresh(bool recall) override;
  void onUpdate() override {}
  void Hiding() override;

  // The two ways out.
  void Confirm();
  void Double();
  // The withdraw progress (coins over the day's withdraw price), 0 without a target.
  float WithdrawFill() const { return _fill; }
  EItemType Type() const { return _type; }
  int Amount() const { return _amount; }

  std::vector<std::shared_ptr<platform::Sprite>> withdrawSprites;
  std::vector<std::string> _description = {
      "恭喜获得<size=64><color=#fb3234>{0}</color></size>元红包和<size=64><color=#fb3234>大量</color></size>金币",
      "通关成功！观看视频最多可得3万金币约0.3元"};
  std::string _withdrawTip = "<size=64><color=#ff0000>{0}</color></size>元提现进度";

private:
  void OnWithdraw();

  EItemType _type = EItemType::None;
  int _amount = 0;
  std::function<void(int)> _callback;
  float _fill = 0;
  platform::Weak<platform::Text> _rewardText, _coinText, _fillText, _tipsText;
  platform::Weak<platform::GameObject> _group, _groupCoin, _withdrawTips;
  platform::Weak<platform::Image> _fillImage, _withdrawImage;
};

}  // namespace SUIFW::Diplomats::Game

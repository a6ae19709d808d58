#pragma once
// "Fail": after a wrong answer, the reduced reward the server granted for the level. The player
// takes it ("NextPass", or closes) or doubles it by a video ("_btnAgain"); the quiz hears 1 after
// a video watched to its end, 2 otherwise, once per opening.
//
// Opened with [std::function<void(int)>, int amount]. Nodes: "RewardCount", "PassText",
// "_btnAgain", "NextPass", "ClosePage".

#include <functional>
#include <string>

#include "SUIFW/BaseUIForm.h"
#include "platform/Object.h"

namespace platform {
class Text;
}

namespace SUIFW::Diplomats::Game {

class UI_IF_Fail : public platform::Copyable<UI_IF_Fail, BaseUIForm> {
public:
  void Init() override;
  void InitData(const std::any& data) override;
  void Refresh(bool recall) override;
  void onUpdate() override {}
  void Hiding() override;

  // Asks the server for the doubled reward and credits its coins (nothing calls it).
  void ReRight(bool isShow);
  float RewardCount() const { return _rewardCount; }

  std::string _description = "虽然答错，但情有可原\n奖励减半，获得<color=#ff0000> <size=55>{0}</size> </color>{1}";

private:
  void Take(int value);

  std::function<void(int)> _action;
  float _rewardCount = 0;
  [[maybe_unused]] int _rewardLevel = 0;
  platform::Weak<platform::Text> _rewardText;
  platform::Weak<platform::Text> _failText;
};

}  // namespace SUIFW::Diplomats::Game

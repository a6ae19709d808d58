#pragma once
// One row of the task page: a task's description, its progress, its reward and a button whose look
// follows the task's status (in progress, claimable, claimed). A claimable task's button opens the
// double-or-single claim ("GetNormal", which credits the reward after its video); the claim then
// marks the row claimed, moves it to the end of the list and reports it to the server.
//
// Nodes: "TaskGet_Btn" (its image, "Btn_Text", "PopupPlay"), "TaskPlan_Count", "TaskPlan_Fill",
// "TaskDescription", "Task_Icon", "Task_Count". Template property sprites: [claimed, claimable,
// in progress, coin icon, cash icon].

#include <memory>
#include <string>
#include <vector>

#include "SUIFW/UI_BaseItem.h"
#include "platform/Object.h"
#include "protocol/records/Net_CB_TaskArr.h"

namespace platform {
class Image;
class Sprite;
class Text;
}  // namespace platform

class FF_TaskObj : public platform::Copyable<FF_TaskObj, UI_BaseItem> {
public:
  void Init() override;
  void Refresh(const std::any& data, int dataIndex) override;

  // The description of a task kind (26 to 29); "" for the others.
  static std::string Description(int type, int condition);
  // What the player pressing the button gets.
  void OnPress();
  // The claim went through: claimed look, end of the list, report.
  void MarkClaimed();
  const Net_CB_TaskArr& Task() const { return _task; }

  std::vector<std::shared_ptr<platform::Sprite>> sprites;

private:
  void Draw();

  Net_CB_TaskArr _task;
  int _id = 0;
  platform::Weak<platform::Image> _button, _fill, _icon, _popupPlay;
  platform::Weak<platform::Text> _buttonText, _count, _description, _rewardCount;
};

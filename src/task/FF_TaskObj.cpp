/*
 * Draws one task row and carries its reward claim through. Init finds the nodes once, Refresh
 * copies a task into the row, and Draw rebuilds the whole look from that copy. A press on a
 * claimable row opens the claim form and hands it a callback; when that runs, MarkClaimed changes
 * the copy, redraws, moves the row and reports the claim. Init has to run before Refresh for the
 * nodes to show anything, since Draw skips those it does not have.
 */
#include "task/FF_TaskObj.h"

#include "SUIFW/HostHelper.h"
#include "SUIFW/SysDefine.h"
#include "SUIFW/UI_Diplomats.h"
#include "SUIFW/UI_HintMessage.h"
#include "SUIFW/EventTriggerListener.h"
#include "media/GL_AudioPlayback.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "reward/ERewardSource.h"
#include "reward/MoneyText.h"
#include "sdk/GL_Analytics_Logic.h"
#include "sdk/GL_SDK.h"
#include "tables/DataModuleManager.h"
#include "task/FF_Task_Config.h"

namespace {

// Values of the task's status; any other value is drawn like kInProgress, and a press on it does
// no more than play the sound.
constexpr int kClaimed = 1, kClaimable = 2, kInProgress = 3;
constexpr int kPressSound = 2;
constexpr int kClaimedHintRow = 20;
const char* const kDescriptions[] = {"今日剩余{0}次", "领取转圈红包{0}个", "看视频领取金币{0}次", "通关{0}次", "每日登录"};

// Replaces the first "{0}" only, and returns text without one unchanged: "通关{0}次" with 5 becomes
// "通关5次".
std::string Fill(std::string text, int value) {
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

// Returns the amount of the first reward of this type, or 0 when the task has no reward list or no
// such type in it.
int RewardOf(const Net_CB_TaskArr& task, int type) {
  if (!task.winRewards) return 0;
  for (const Rewards& r : *task.winRewards)
    if (r.type == type) return r.num;
  return 0;
}

}  // namespace

std::string FF_TaskObj::Description(int type, int condition) {
  switch (type) {
    case 26: return Fill(kDescriptions[3], condition);
    case 27: return Fill(kDescriptions[1], condition);
    case 28: return Fill(kDescriptions[2], condition);
    case 29: return kDescriptions[4];
    default: return {};
  }
}

void FF_TaskObj::Init() {
  // A second pass would add another click handler, and each press would then run OnPress twice.
  if (_isInit) return;
  _isInit = true;
  using SUIFW::HostHelper;
  platform::GameObject* self = GetGameObject();
  platform::GameObject* button = HostHelper::FindTheChildNode(self, "TaskGet_Btn");
  _button = button ? button->GetComponent<platform::Image>() : nullptr;
  _buttonText = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(button, "Btn_Text");
  _popupPlay = HostHelper::GetTheChildNodeComponetScripts<platform::Image>(button, "PopupPlay");
  _count = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(self, "TaskPlan_Count");
  _fill = HostHelper::GetTheChildNodeComponetScripts<platform::Image>(self, "TaskPlan_Fill");
  _description = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(self, "TaskDescription");
  _icon = HostHelper::GetTheChildNodeComponetScripts<platform::Image>(self, "Task_Icon");
  _rewardCount = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(self, "Task_Count");
  if (button)
    if (SUIFW::EventTriggerListener* listener = SUIFW::EventTriggerListener::Get(button))
      listener->onClick += [this](platform::GameObject*) { OnPress(); };
}

void FF_TaskObj::Refresh(const std::any& data, int /*dataIndex*/) {
  const Net_CB_TaskArr* task = DataAs<Net_CB_TaskArr>(data);
  // Data of another type leaves the row showing its previous task.
  if (!task) return;
  // The row works on its own copy, so MarkClaimed can change the status without touching the
  // list's record.
  _task = *task;
  _id = task->id;
  Draw();
}

void FF_TaskObj::Draw() {
  if (platform::Image* popup = _popupPlay.Get()) popup->GetGameObject()->SetActive(false);
  // Depends on progress alone, not on status: 3 of 5 fills 0.6 of the bar and reads "3/5" with the
  // 3 in red, while 5 of 5 reads "MAX". A condition of 0 counts as done and fills the bar, which
  // also avoids dividing by zero.
  const bool done = _task.progress >= _task.condition;
  if (platform::Image* fill = _fill.Get())
    fill->SetFillAmount(_task.condition > 0 ? static_cast<float>(_task.progress) / _task.condition : 1.f);
  if (platform::Text* count = _count.Get())
    count->SetText(done ? std::string("MAX")
                        : "<color=#cf0400>" + std::to_string(_task.progress) + "</color>/" + std::to_string(_task.condition));
  // Only the first reward is shown, even if the task has more; the claim form gets the amounts of
  // types 1 and 3 from the whole list.
  const Rewards first = _task.winRewards && !_task.winRewards->empty() ? _task.winRewards->front() : Rewards{};
  const bool cash = first.type == 3;
  if (platform::Text* reward = _rewardCount.Get()) reward->SetText(cash ? MoneyText::Yuan(first.num) + "元" : std::to_string(first.num));
  const size_t iconIndex = cash ? 4 : 3;
  if (platform::Image* icon = _icon.Get(); icon && iconIndex < sprites.size()) icon->SetSprite(sprites[iconIndex]);
  if (platform::Text* text = _description.Get()) text->SetText(Description(_task.type, _task.condition));
  // Index into sprites: 2 is the starting choice and stays for any status that is neither
  // claimable nor claimed.
  size_t look = 2;
  std::string label = "去完成";
  if (_task.status == kClaimable) {
    look = 1;
    label = "领奖励";
  } else if (_task.status == kClaimed) {
    look = 0;
    label = "已领取";
  }
  if (platform::Image* button = _button.Get(); button && look < sprites.size()) button->SetSprite(sprites[look]);
  if (platform::Text* text = _buttonText.Get()) text->SetText(label);
}

void FF_TaskObj::OnPress() {
  GL_AudioPlayback::instance().Play(kPressSound);
  if (_task.status == kInProgress) return;
  if (_task.status == kClaimed) {
    if (const TableDailyTaskData* row = DataModuleManager::instance().TableDailyTaskData_Dictionary().Find(kClaimedHintRow))
      SUIFW::UI_HintMessage::_().ShowMessage(row->Description);
    return;
  }
  if (_task.status != kClaimable) return;
  GL_SDK::instance().Vibrate(300, 1);
  // The claim form may outlast this row, for example when the task page is rebuilt, so the
  // callback holds a weak reference and does nothing once the row is gone.
  platform::Weak<FF_TaskObj> self(this);
  // The type is spelled out because std::any stores the exact type it is given: a bare lambda
  // would not be found by an any_cast to std::function<void()>.
  std::function<void()> claimed = [self] {
    if (FF_TaskObj* row = self.Get()) row->MarkClaimed();
  };
  SUIFW::UI_Diplomats::instance().ShowUI(
      SUIFW::SysDefine::UI_Path_GetNormal,
      std::vector<std::any>{ERewardSource::TaskReward, RewardOf(_task, 1), RewardOf(_task, 3), 0, 0, claimed});
}

// Shows the claimed state at once, without waiting for the server; the reply to the report then
// fetches the task list again.
void FF_TaskObj::MarkClaimed() {
  _task.status = kClaimed;
  Draw();
  GetGameObject()->SetAsLastSibling();
  switch (_task.type) {
    case 26: GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::TaskPassFinish); break;
    case 27: GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::VideoCoin); break;
    case 28: GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::TaskVideo); break;
    case 29: GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::TaskDaily); break;
    default: break;
  }
  // Takes the first reward's amount whatever its type, or 0 without rewards.
  const int num = _task.winRewards && !_task.winRewards->empty() ? _task.winRewards->front().num : 0;
  // Passes the task's type, not the reward's. Types 26 to 29 match neither balance in getReward,
  // so for them this call only sends the report.
  FF_Task_Config().getReward(TaskPageType::TaskPage, num, _id, _task.type, true, false, nullptr);
}

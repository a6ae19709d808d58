/*
 * Adds a reward to the player's balance and, for daily tasks, reports the claim to the server. The
 * balance changes first and does not wait for the reply, which only triggers a fresh fetch of the
 * task list.
 */
#include "task/FF_Task_Config.h"

#include "net/GL_PlayerData.h"
#include "net/GL_ServerCommunication.h"
#include "net/MakeRequest.h"
#include "protocol/records/Net_TaskRewardReport.h"
#include "tables/JsonHelper.h"

void FF_Task_Config::getReward(TaskPageType /*pagetype*/, int number, int ID, int type, bool daily,
                               bool /*timeWithDraw*/, std::function<void()> /*actionFresh*/) {
  GL_PlayerData& player = GL_PlayerData::instance();
  if (type == 3) player.SetBogus(player.Bogus() + static_cast<float>(number));
  else if (type == 1) player.SetCoin(player.Coin() + number);
  if (!daily) return;
  Net_TaskRewardReport report = MakeRequest<Net_TaskRewardReport>();
  report.drawNum = number;
  report.taskId = ID;
  report.drawType = type;
  // The reply handler captures nothing, so it still works after a temporary FF_Task_Config is
  // gone.
  GL_ServerCommunication::instance().Send(Cmd::TaskReward, JsonHelper::ToJson(report),
                                          [](const std::string&) { GL_PlayerData::instance().GetTaskConfig(); });
}

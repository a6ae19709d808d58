#include "net/YS_NetLogic.h"

#include "SUIFW/SysDefine.h"
#include "SUIFW/UI_Diplomats.h"
#include "net/GL_ServerCommunication.h"
#include "net/records/Net_CB_Reward.h"
#include "net/records/Net_Rq_UpgradeDouble.h"
#include "platform/Json.h"
#include "tables/JsonHelper.h"

void YS_NetLogic::UpgradeDouble(int level, int type, std::function<void(std::optional<Rewards>)> endCb) {
  Net_Rq_UpgradeDouble request = MakeRequest<Net_Rq_UpgradeDouble>();
  request.level = level;
  request.type = type;
  SUIFW::UI_Diplomats::instance().ShowUI(SUIFW::SysDefine::UI_Path_NetLoading);
  GL_ServerCommunication::instance().Send(
      Cmd::UpgradeDouble, JsonHelper::ToJson(request), [endCb = std::move(endCb)](const std::string& json) {
        SUIFW::UI_Diplomats::instance().CloseUI(SUIFW::SysDefine::UI_Path_NetLoading);
        Net_CB_Reward reply;
        std::optional<Rewards> first;
        if (platform::Json::Read(json, reply) && reply.rewards && !reply.rewards->empty()) first = reply.rewards->front();
        if (endCb) endCb(first);
      });
}

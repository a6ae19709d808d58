// The task list of the player model, and the new-player reward's stand-in.

#include "net/GL_PlayerData.h"

#include <utility>

#include "SUIFW/UIManager.h"
#include "config/DDebug.h"
#include "net/GL_ServerCommunication.h"
#include "net/MakeRequest.h"
#include "net/ReplyReader.h"
#include "protocol/records/Net_RequesetCommon.h"
#include "screens/Main/UI_IF_Main.h"
#include "tables/JsonHelper.h"

// Fetches the task list and passes it on in a fixed order: store, pending action, badge. The
// action and ShowTask therefore both run with the new list in place.
void GL_PlayerData::GetTaskConfig(Action action) {
  if (action && !_actionTaskConfig) _actionTaskConfig = std::move(action);
  GL_ServerCommunication::instance().Send(
      Cmd::TaskConfig, JsonHelper::ToJson(MakeRequest<Net_RequesetCommon>()), [](const std::string& data) {
        std::optional<Net_CB_TaskConfig> reply = ReadReply<Net_CB_TaskConfig>("TaskConfig", data);
        if (!reply) return;
        GL_PlayerData& m = GL_PlayerData::instance();
        m._taskConfig = std::move(*reply);
        Action callback = std::move(m._actionTaskConfig);
        // A moved-from std::function has an unspecified state, and a leftover target would make
        // the check at the top of GetTaskConfig drop the next action.
        m._actionTaskConfig = nullptr;
        if (callback) callback();
        SUIFW::UIManager* manager = SUIFW::UIManager::Current();
        // Without a manager, or with another kind of main screen, the badge step is skipped.
        if (auto* main = manager ? dynamic_cast<SUIFW::Diplomats::Main::UI_IF_Main*>(manager->GetMain()) : nullptr)
          main->ShowTask();
      });
}

// The flag only reaches the log line; no model state changes.
void GL_PlayerData::GetNewPlayerReward(bool isActiveMainUp) {
  DDebug::Log("~~~GetNewPlayerReward(", isActiveMainUp ? "true" : "false", "): the new-player reward comes with the sign-in pages");
}

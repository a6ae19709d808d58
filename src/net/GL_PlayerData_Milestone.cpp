// The milestone configuration of the player model, and the claim of a milestone.

#include "net/GL_PlayerData.h"

#include <utility>

#include "net/GL_ServerCommunication.h"
#include "net/MakeRequest.h"
#include "net/ReplyReader.h"
#include "protocol/records/Net_DrawMilestone.h"
#include "protocol/records/Net_RequesetCommon.h"
#include "tables/JsonHelper.h"

// Holds the server's milestone list and finds, claims and marks entries in it. A fetched list must
// be stored before GetMilestoneInfo can give an index. DrawMilestone sends an id and leaves the
// list alone, so a claim shows here only after MarkMilestoneClaimed or a new fetch.
void GL_PlayerData::GetMilestoneConfig(Action action) {
  _actionMilestoneConfig = std::move(action);
  GL_ServerCommunication::instance().Send(
      Cmd::MilestoneConfig, JsonHelper::ToJson(MakeRequest<Net_RequesetCommon>()), [](const std::string& data) {
        GL_PlayerData& m = GL_PlayerData::instance();
        std::optional<Net_CB_MilestoneConfigList> reply =
            ReadReply<Net_CB_MilestoneConfigList>("MilestoneConfig", data, {"mileposts"});
        // A bad reply keeps an existing list and leaves the action pending; with no list yet, the
        // action still runs and finds MilestoneConfig() null.
        if (!reply && m._milestoneConfig) return;
        m._milestoneConfig = std::move(reply);
        Action callback = std::move(m._actionMilestoneConfig);
        // Emptied before the call, so an action the callback registers by fetching again is not
        // wiped.
        m._actionMilestoneConfig = nullptr;
        if (callback) callback();
      });
}

int GL_PlayerData::GetMilestoneInfo(int& lastLevel) const {
  if (!_milestoneConfig || !_milestoneConfig->mileposts) return -1;
  const std::vector<Net_CB_MilestoneInfo>& posts = *_milestoneConfig->mileposts;
  for (size_t i = 0; i < posts.size(); ++i) {
    if (posts[i].status == 1) continue;
    // Statuses 1, 1, 0 with levels 10, 20, 30 give index 2 and lastLevel 20. When -1 is returned,
    // lastLevel is untouched.
    lastLevel = i == 0 ? _milestoneConfig->lastGroupLevel : posts[i - 1].level;
    return static_cast<int>(i);
  }
  return -1;
}

void GL_PlayerData::DrawMilestone(int id, std::function<void(const std::string&)> action) {
  _actionDrawMilestone = std::move(action);
  Net_DrawMilestone request = MakeRequest<Net_DrawMilestone>();
  request.milepostId = id;
  GL_ServerCommunication::instance().Send(Cmd::MilestonePost, JsonHelper::ToJson(request), [](const std::string& data) {
    GL_PlayerData& m = GL_PlayerData::instance();
    auto callback = std::move(m._actionDrawMilestone);
    m._actionDrawMilestone = nullptr;
    if (callback) callback(data);
  });
}

void GL_PlayerData::MarkMilestoneClaimed(int index) {
  if (!_milestoneConfig || !_milestoneConfig->mileposts) return;
  std::vector<Net_CB_MilestoneInfo>& posts = *_milestoneConfig->mileposts;
  // The bounds check also absorbs the -1 of GetMilestoneInfo.
  if (index >= 0 && index < static_cast<int>(posts.size())) posts[static_cast<size_t>(index)].status = 1;
}

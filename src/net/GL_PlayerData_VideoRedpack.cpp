// The video red packets of the player model: the configuration of each kind, its pending
// callback, the cool-down slots kept in the save record, and the claim of a red packet.

#include "net/GL_PlayerData.h"

#include <utility>

#include "net/GL_ServerCommunication.h"
#include "net/MakeRequest.h"
#include "net/ReplyReader.h"
#include "protocol/records/Net_Rq_VideoRed.h"
#include "protocol/records/Net_Rq_VideoRedGet.h"
#include "save/GL_CoreData.h"
#include "save/GL_Time.h"
#include "tables/JsonHelper.h"

namespace {
// One slot per kind but None.
constexpr size_t kSlots = static_cast<size_t>(EVideoRedpackType::TaskReward);
}  // namespace

// Grows the list to kSlots entries and leaves existing ones alone, so cool-downs loaded from the
// save survive and a second call changes nothing. New slots hold -1, which is also what
// GetVideoRedpackCD returns for a kind without a slot.
void GL_PlayerData::InitVideoRedpack() {
  std::vector<double>& slots = GL_CoreData::instance().ArchivedData()._videoRedpackNextGetTime;
  while (slots.size() < kSlots) slots.push_back(-1);
}

// Returns the moment the cool-down ends, in local seconds, not the time left.
double GL_PlayerData::GetVideoRedpackCD(EVideoRedpackType type) const {
  const std::vector<double>& slots = GL_CoreData::instance().ArchivedData()._videoRedpackNextGetTime;
  // None has no slot, so indexes are shifted by one: a kind of value 1 uses slot 0, and value 0
  // gives -1, which the range check turns away.
  const int index = static_cast<int>(type) - 1;
  if (index < 0 || index >= static_cast<int>(slots.size())) return -1;
  return slots[static_cast<size_t>(index)];
}

void GL_PlayerData::SetVideoRedpackCD(EVideoRedpackType type) {
  std::vector<double>& slots = GL_CoreData::instance().ArchivedData()._videoRedpackNextGetTime;
  const int index = static_cast<int>(type) - 1;
  if (index < 0 || index >= static_cast<int>(slots.size())) return;
  // The interval comes from the configuration held right now: at second 1000 with an interval of
  // 60 the slot becomes 1060. Without a configuration it becomes 1000, so the cool-down ends at
  // once.
  const Net_CB_VideoRed* config = GetVideoRedpackConfig(type);
  slots[static_cast<size_t>(index)] =
      GL_Time::instance().CalculateSeconds(DateTimeKind::Local) + (config ? config->intervalTime : 0);
  GL_CoreData::instance().SaveData();
}

const Net_CB_VideoRed* GL_PlayerData::GetVideoRedpackConfig(EVideoRedpackType type) const {
  auto it = _videoRedpackConfigList.find(type);
  return it == _videoRedpackConfigList.end() ? nullptr : &it->second;
}

void GL_PlayerData::SendVideoRedpackConfig(EVideoRedpackType type, Action action) {
  // Each kind has one pending callback. A new action replaces the waiting one, while an empty
  // action leaves it in place.
  if (action) _videoRedpackCallbackList[type] = std::move(action);
  Net_Rq_VideoRed request = MakeRequest<Net_Rq_VideoRed>();
  request.type = static_cast<int>(type);
  GL_ServerCommunication::instance().Send(Cmd::VideoRedConfig, JsonHelper::ToJson(request),
                                          [type](const std::string& data) {
                                            GL_PlayerData::instance().CB_VideoRedpackConfig(type, data);
                                          });
}

void GL_PlayerData::CB_VideoRedpackConfig(EVideoRedpackType type, const std::string& data) {
  if (std::optional<Net_CB_VideoRed> config = ReadReply<Net_CB_VideoRed>("VideoRedConfig", data, {"videoRedLimit"}))
    _videoRedpackConfigList[type] = *config;
  // Released parsed or not, so a screen redraws with what it had.
  auto it = _videoRedpackCallbackList.find(type);
  if (it == _videoRedpackCallbackList.end()) return;
  // Taken out of the list before it runs, so the callback may request the same kind again without
  // its new entry being erased.
  Action callback = std::move(it->second);
  _videoRedpackCallbackList.erase(it);
  if (callback) callback();
}

void GL_PlayerData::SendGetVideoRedpack(EVideoRedpackType type, bool isView,
                                        std::function<void(const Net_CB_VideoRedGet&)> action) {
  Net_Rq_VideoRedGet request = MakeRequest<Net_Rq_VideoRedGet>();
  request.type = static_cast<int>(type);
  request.isView = isView ? 1 : 2;
  GL_ServerCommunication::instance().Send(
      Cmd::VideoRedGet, JsonHelper::ToJson(request), [type, action = std::move(action)](const std::string& data) {
        std::optional<Net_CB_VideoRedGet> reply = ReadReply<Net_CB_VideoRedGet>("VideoRedGet", data);
        // An unreadable reply starts no cool-down and runs no action.
        if (!reply) return;
        GL_PlayerData& m = GL_PlayerData::instance();
        // Set before the action runs, so a screen redrawn by it already reads the new cool-down.
        // The configuration is requested last, without an action of its own.
        m.SetVideoRedpackCD(type);
        if (action) action(*reply);
        m.SendVideoRedpackConfig(type);
      });
}

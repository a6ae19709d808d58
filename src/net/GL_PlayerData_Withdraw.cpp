// The withdraw configurations of the player model: one offer list, one pending callback and one
// target offer per withdraw kind, and the login-withdraw configuration. Withdrawals themselves
// come with the withdraw screens.

#include "net/GL_PlayerData.h"

#include <utility>

#include "net/GL_ServerCommunication.h"
#include "net/MakeRequest.h"
#include "net/ReplyReader.h"
#include "protocol/records/Net_RequesetCommon.h"
#include "protocol/records/Net_WithdrawConfig.h"
#include "core/MethodExeTool.h"
#include "tables/JsonHelper.h"

void GL_PlayerData::SendWithDrawConfig(EWithDrawType type, Action action) {
  // One callback waits per kind: a new action replaces it, and an empty one leaves it waiting.
  if (action) _withDrawCallbackList[type] = std::move(action);
  Net_WithdrawConfig request = MakeRequest<Net_WithdrawConfig>();
  request.withDrawType = static_cast<int>(type);
  // The handler keeps only the kind and looks the player model up again when the reply arrives.
  GL_ServerCommunication::instance().Send(Cmd::WithDrawConfig, JsonHelper::ToJson(request),
                                          [type](const std::string& data) {
                                            GL_PlayerData::instance().CB_WithDrawConfig(type, data);
                                          });
}

void GL_PlayerData::CB_WithDrawConfig(EWithDrawType type, const std::string& data) {
  // Runs before the callback, so the callback sees the new list and the new target.
  RefreshWithDrawConfig(type, data);
  // Released whether or not the list parsed, so a waiting screen redraws with what it has.
  auto it = _withDrawCallbackList.find(type);
  if (it == _withDrawCallbackList.end()) return;
  // Moved out and erased first, so the callback can call SendWithDrawConfig for the same kind and
  // its new entry stays.
  Action callback = std::move(it->second);
  _withDrawCallbackList.erase(it);
  if (callback) callback();
}

void GL_PlayerData::RefreshWithDrawConfig(EWithDrawType type, const std::string& json) {
  std::optional<Net_CB_WithDrawList> list = ReadReply<Net_CB_WithDrawList>("WithDrawConfig", json, {"couponWithDraws"});
  // A reply that does not parse leaves both the former list and the former target as they were.
  if (!list) return;
  _withDrawConfigList[type] = std::move(*list);
  // Must follow the assignment, because the target is chosen from the stored list.
  CalculateWithDrawTarget(type);
}

// The target is the first offer in list order whose limit is above zero: limits 0, -1, 3, 5 select
// the third offer. It is stored as a copy, so changes made through GetWithDrawTarget do not reach
// the offer list.
void GL_PlayerData::CalculateWithDrawTarget(EWithDrawType type) {
  auto list = _withDrawConfigList.find(type);
  if (list == _withDrawConfigList.end() || !list->second.couponWithDraws) return;
  // -1 (unlimited) does not count as available here, as the server sends it.
  for (const Net_CB_WithDraw& offer : *list->second.couponWithDraws)
    if (offer.withDrawLimit > 0) {
      _withDrawTarget[type] = offer;
      return;
    }
}

// Null until a list of this kind has parsed.
const Net_CB_WithDrawList* GL_PlayerData::GetWithDrawConfig(EWithDrawType type) const {
  auto it = _withDrawConfigList.find(type);
  return it == _withDrawConfigList.end() ? nullptr : &it->second;
}

Net_CB_WithDraw* GL_PlayerData::GetWithDrawTarget(EWithDrawType type) {
  auto it = _withDrawTarget.find(type);
  return it == _withDrawTarget.end() ? nullptr : &it->second;
}

// Only the daily target counts. Holding exactly the price is enough, and without a target the
// answer is false.
bool GL_PlayerData::IsEnoughCoin() const {
  auto it = _withDrawTarget.find(EWithDrawType::DailyWithDraw);
  return it != _withDrawTarget.end() && Coin() >= it->second.coupon;
}

void GL_PlayerData::SendLoginWithDraw(Action action) {
  // Unlike SendWithDrawConfig, an empty action here clears a waiting callback.
  _actionLoginWithDraw = std::move(action);
  GL_ServerCommunication::instance().Send(
      Cmd::LoginWithDrawConfig, JsonHelper::ToJson(MakeRequest<Net_RequesetCommon>()), [](const std::string& data) {
        std::optional<Net_CB_LoginConfig> reply = ReadReply<Net_CB_LoginConfig>("LoginWithDrawConfig", data);
        // The callback stays stored after an unreadable reply, until a readable one runs it or the
        // next call replaces it.
        if (!reply) return;
        GL_PlayerData& m = GL_PlayerData::instance();
        m._NetCbLoginConfig = std::move(*reply);
        Action callback = std::move(m._actionLoginWithDraw);
        // Emptied before the call, so the callback runs once and may itself start a new request
        // with a new action.
        m._actionLoginWithDraw = nullptr;
        if (callback) callback();
      });
}

// [SECTION] Withdraw growth

void GL_PlayerData::GetWithDrawGrowConfig(Action action) {
  _actionWithDrawGrow = std::move(action);
  // The loop keeps sending the request until a readable reply cancels it in
  // SendWithDrawGrowConfig, so a lost reply needs no handling of its own.
  MethodExeTool::Loop(MethodExeTool::Handler(this, &GL_PlayerData::SendWithDrawGrowConfig), 3, -1);
}

void GL_PlayerData::SendWithDrawGrowConfig() {
  GL_ServerCommunication::instance().Send(
      Cmd::WithDrawGrowConfig, JsonHelper::ToJson(MakeRequest<Net_RequesetCommon>()), [](const std::string& data) {
        std::optional<Net_CB_WithDrawGrowConfig> reply = ReadReply<Net_CB_WithDrawGrowConfig>("WithDrawGrowConfig", data);
        if (!reply) return;
        GL_PlayerData& m = GL_PlayerData::instance();
        // The handler is built from the same object and method that were given to Loop. A request
        // sent before the cancel may still be answered: it then refreshes the configuration but
        // finds no callback left to run.
        MethodExeTool::CancelInvoke(MethodExeTool::Handler(&m, &GL_PlayerData::SendWithDrawGrowConfig));
        m._WithDrawGrowConfig = std::move(*reply);
        Action callback = std::move(m._actionWithDrawGrow);
        m._actionWithDrawGrow = nullptr;
        if (callback) callback();
      });
}

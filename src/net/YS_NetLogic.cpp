/*
 * Builds request bodies from the common fields, sends them through GL_ServerCommunication and
 * hands usable replies on as records. ReadReply stands between the raw text and the player model,
 * so a reply it rejects changes nothing there. Calls that cover the screen end each failure in
 * GiveUp, whether the request failed or the reply was unusable; the others just skip their
 * callback on a bad reply. Clockin differs in that GL_PlayerData does the sending for it.
 */
#include "net/YS_NetLogic.h"

#include <utility>

#include "SUIFW/SysDefine.h"
#include "SUIFW/UI_Diplomats.h"
#include "SUIFW/UI_HintMessage.h"
#include "net/GL_PlayerData.h"
#include "net/GL_ServerCommunication.h"
#include "net/MakeRequest.h"
#include "net/NetFailure.h"
#include "net/ReplyReader.h"
#include "protocol/records/Net_CB_ClockinConfig.h"
#include "protocol/records/Net_CB_Reward.h"
#include "protocol/records/Net_RequesetCommon.h"
#include "protocol/records/Net_Rq_UpgradeDouble.h"
#include "tables/JsonHelper.h"

namespace {

using SUIFW::SysDefine;
using SUIFW::UI_Diplomats;

GL_ServerCommunication& Comm() { return GL_ServerCommunication::instance(); }
// The whole body for commands without arguments of their own; it is built anew at each call, so it
// carries the current user secret.
std::string Common() { return JsonHelper::ToJson(MakeRequest<Net_RequesetCommon>()); }
void OpenCover() { UI_Diplomats::instance().ShowUI(SysDefine::UI_Path_NetLoading); }
void CloseCover() { UI_Diplomats::instance().CloseUI(SysDefine::UI_Path_NetLoading); }

}  // namespace

// A null `failure` means that a reply arrived but could not be used, so there is no server message
// to rely on.
void YS_NetLogic::GiveUp(const Failed& failed, const NetFailure* failure) {
  CloseCover();
  // A refusal with a reason has shown the server's message already.
  const bool explained = failure && failure->kind == NetFailure::Kind::Refused && !failure->message.empty();
  // A Refused failure with the text "Too late" gets no second hint here; a Refused one with empty
  // text, another kind or a null failure shows kNetworkBusy.
  if (!explained) SUIFW::UI_HintMessage::_().ShowMessage(kNetworkBusy);
  if (failed) failed();
}

void YS_NetLogic::SearchClockin(std::function<void()> action) {
  Comm().Send(Cmd::ClockinConfig, Common(), [action = std::move(action)](const std::string& data) {
    // hasClock is required because Clockin decides by it; a reply without it must not replace the
    // stored configuration.
    std::optional<Net_CB_ClockinConfig> reply = ReadReply<Net_CB_ClockinConfig>("ClockinConfig", data, {"hasClock"});
    if (!reply) return;
    GL_PlayerData::instance().SigNetCbClockinConfig = *reply;
    if (action) action();
  });
}

void YS_NetLogic::Clockin(std::function<void()> action, Failed failed) {
  OpenCover();
  const auto& stored = GL_PlayerData::instance().SigNetCbClockinConfig;
  // With no configuration stored yet the test is false and the report is sent.
  if (stored && stored->hasClock == 1) {
    // Already clocked in today: nothing to send, so nothing to wait for.
    CloseCover();
    return;
  }
  GL_PlayerData::instance().ClockInReport(
      [action = std::move(action)] {
        if (action) action();
        CloseCover();
      },
      [failed](const NetFailure& f) { GiveUp(failed, &f); });
}

void YS_NetLogic::UpgradeDouble(int level, int type, std::function<void(const Rewards&)> endCb, Failed failed) {
  _level = level;
  _type = type;
  // The callback waits in the singleton rather than in the reply handler, so one is held at a time
  // and a later call replaces it.
  _upgradeDouble = std::move(endCb);
  OpenCover();
  Net_Rq_UpgradeDouble request = MakeRequest<Net_Rq_UpgradeDouble>();
  request.level = level;
  request.type = type;
  OpenCover();
  Comm().Send(
      Cmd::UpgradeDouble, JsonHelper::ToJson(request),
      [failed](const std::string& data) {
        std::optional<Net_CB_Reward> reply = ReadReply<Net_CB_Reward>("UpgradeDouble", data, {"rewards"});
        // The empty check protects front() below. ReadReply has already logged a null reply, so
        // only a parsed one without rewards is logged here.
        if (!reply || !reply->rewards || reply->rewards->empty()) {
          if (reply) DDebug::LogError("~~~UpgradeDouble: reply ignored: it lists no reward");
          GiveUp(failed, nullptr);
          return;
        }
        CloseCover();
        YS_NetLogic& self = YS_NetLogic::instance();
        // Taken out and cleared before it runs, so a callback that calls UpgradeDouble again does
        // not have its new callback wiped afterwards.
        std::function<void(const Rewards&)> callback = std::move(self._upgradeDouble);
        self._upgradeDouble = nullptr;
        if (callback) callback(reply->rewards->front());
      },
      {}, [failed](const NetFailure& f) { GiveUp(failed, &f); });
}

void YS_NetLogic::GoldenpigConfig(std::function<void(const Net_CB_GoldenpigConfig&)> endCb, Failed failed) {
  OpenCover();
  Comm().Send(
      Cmd::GoldenpigConfig, Common(),
      [endCb = std::move(endCb), failed](const std::string& data) {
        // No member is named as required, so the check for absent members is skipped for this
        // reply.
        std::optional<Net_CB_GoldenpigConfig> reply = ReadReply<Net_CB_GoldenpigConfig>("GoldenpigConfig", data);
        if (!reply) {
          GiveUp(failed, nullptr);
          return;
        }
        // Stored before `endCb` runs, so a callback that reads the player model finds the new
        // values.
        GL_PlayerData::instance()._goldenpig = *reply;
        if (endCb) endCb(*reply);
        CloseCover();
      },
      {}, [failed](const NetFailure& f) { GiveUp(failed, &f); });
}

void YS_NetLogic::GoldenpigWithdraw(std::function<void()> endCb) {
  Comm().Send(Cmd::GoldenpigWithdraw, Common(), [endCb = std::move(endCb)](const std::string&) {
    if (endCb) endCb();
  });
}

void YS_NetLogic::WithdrawRecord(std::function<void(const Net_CB_WithdrawRecordConfig&)> endCb) {
  Comm().Send(Cmd::WithdrawRecord, Common(), [endCb = std::move(endCb)](const std::string& data) {
    std::optional<Net_CB_WithdrawRecordConfig> reply =
        ReadReply<Net_CB_WithdrawRecordConfig>("WithdrawRecord", data, {"withDraws"});
    if (reply && endCb) endCb(*reply);
  });
}

/*
 * Runs the WeChat login in two asynchronous steps: the SDK yields a code, then the server is sent
 * that code and replies with the profile. Success is logged, shown, stored in the player model and
 * followed by the caller's action; an empty reply or a network failure ends in Failed.
 */
#include "screens/Agreement/WeChatBinding.h"

#include <optional>
#include <string>

#include "SUIFW/UI_HintMessage.h"
#include "config/DDebug.h"
#include "net/GL_PlayerData.h"
#include "net/GL_ServerCommunication.h"
#include "net/MakeRequest.h"
#include "protocol/records/Net_WeChatLogin.h"
#include "sdk/GL_Analytics_Logic.h"
#include "sdk/GL_SDK.h"
#include "tables/JsonHelper.h"

namespace SUIFW::Diplomats::Agreement {

namespace {

void Failed() {
  GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::WeChatFails);
  UI_HintMessage::_().ShowMessage("登陆失败");
}

}  // namespace

void WeChatBinding::Start(std::function<void()> bound) {
  GL_SDK::instance().Login("wechat", [bound = std::move(bound)](const std::optional<std::string>& code) {
    // The code is good for one login; it stays out of the log.
    DDebug::Log("~~~SDK登陆回调: ", code ? "(code)" : "(none)");
    Net_WeChatLogin request = MakeRequest<Net_WeChatLogin>();
    // Without a code the request still goes out with an empty one, so the outcome is decided by
    // the server's answer.
    request.code = code.value_or("");
    GL_ServerCommunication::instance().Send(
        Cmd::LoginWeChat, JsonHelper::ToJson(request),
        [bound](const std::string& reply) {
          if (reply.empty()) {
            Failed();
            return;
          }
          GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::WeChatSuccess);
          UI_HintMessage::_().ShowMessage("登陆成功");
          // The profile is stored before the caller's action, because that action may read it, as
          // the settings form does when it redraws its player lines.
          GL_PlayerData::instance().CB_WeChatLoginSuccess(reply);
          if (bound) bound();
        },
        {}, [](const NetFailure&) { Failed(); });
  });
}

}  // namespace SUIFW::Diplomats::Agreement

// The reply path of the game, fed arbitrary server bytes: the SDK's unwrapping, the envelope and
// every reply record, plus the header and body checks a server runs on what a client sends.
// Nothing may crash, hang or leak, whatever arrives. The keys are the published test-vector keys
// (docs/protocol.md), so seeds can hold replies that open.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/wrap/WrapClient.h"
#include "protocol/wrap/WrapProtocol.h"
#include "protocol/wrap/WrapServer.h"
#include "net/GL_ServerCommunication.h"
#include "net/NetHooks.h"
#include "config/AppSetting.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "sdk/GL_SDK.h"
#include "protocol/records/AppControl.h"
#include "protocol/records/Net_CB_AppConfig.h"
#include "protocol/records/Net_CB_Barrage.h"
#include "protocol/records/Net_CB_ClockinConfig.h"
#include "protocol/records/Net_CB_DrawMilestone.h"
#include "protocol/records/Net_CB_GamecoreConfig.h"
#include "protocol/records/Net_CB_GoldenpigConfig.h"
#include "protocol/records/Net_CB_InviteConfig.h"
#include "protocol/records/Net_CB_LoginConfig.h"
#include "protocol/records/Net_CB_LoginGuest.h"
#include "protocol/records/Net_CB_MemberPayslip.h"
#include "protocol/records/Net_CB_MilestoneConfigList.h"
#include "protocol/records/Net_CB_MilestoneTaskConfigList.h"
#include "protocol/records/Net_CB_PlayAD.h"
#include "protocol/records/Net_CB_ProduceConfig.h"
#include "protocol/records/Net_CB_ProduceRanking.h"
#include "protocol/records/Net_CB_Reward.h"
#include "protocol/records/Net_CB_SearchEnergy.h"
#include "protocol/records/Net_CB_SystemConfig.h"
#include "protocol/records/Net_CB_TaskConfig.h"
#include "protocol/records/Net_CB_VideoRed.h"
#include "protocol/records/Net_CB_VideoRedGet.h"
#include "protocol/records/Net_CB_WeChatLogin.h"
#include "protocol/records/Net_CB_WithDrawGrowConfig.h"
#include "protocol/records/Net_CB_WithDrawHis.h"
#include "protocol/records/Net_CB_WithDrawList.h"
#include "protocol/records/Net_CB_WithDrawTipsData.h"
#include "protocol/records/Net_CB_WithdrawRecordConfig.h"
#include "protocol/records/Net_RequesetCommon.h"
#include "protocol/records/PlayerControl.h"
#include "sdk/SJson.h"
#include "sdk/SSessId.h"

using namespace protocol;

namespace {

std::string Sequence(int from, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(from + i);
  return s;
}

WrapKeys VectorKeys() { return WrapKeys::FromMaster("test-1", Sequence(0, 32)).value(); }

// A client whose every header carries the vectors' nonce, so the seeds' replies find it waiting.
WrapClient& Client() {
  static WrapClient* client = [] {
    auto* c = new WrapClient();
    c->SetKeys(VectorKeys());
    c->SetClock([] { return std::int64_t{1717200000}; });
    c->SetRandom([](std::uint8_t* out, size_t n) {
      for (size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(0xa0 + i);
      return true;
    });
    return c;
  }();
  return *client;
}

WrapServer& Server() {
  static WrapServer* server = [] {
    auto* s = new WrapServer(VectorKeys(), [](std::string_view) { return std::optional<std::string>("us-123"); });
    s->SetClock([] { return std::int64_t{1717200000}; });
    // Every nonce is fresh here: the fuzzer repeats inputs, and a replay refusal would hide the body check.
    s->SetReplayGuard([](std::string_view, std::int64_t) { return true; });
    return s;
  }();
  return *server;
}

template <class T>
void ReadRecord(std::string_view json) {
  T record{};
  if (platform::Json::Read(json, record)) (void)platform::Json::Write(record);
}

// The data member, read as each reply record a command may carry.
void ReadEveryRecord(std::string_view json) {
  ReadRecord<Net_CB_LoginGuest>(json);
  ReadRecord<Net_CB_SystemConfig>(json);
  ReadRecord<Net_CB_WeChatLogin>(json);
  ReadRecord<Net_CB_AppConfig>(json);
  ReadRecord<Net_CB_Reward>(json);
  ReadRecord<Net_CB_SearchEnergy>(json);
  ReadRecord<Net_CB_TaskConfig>(json);
  ReadRecord<Net_CB_ClockinConfig>(json);
  ReadRecord<Net_CB_WithDrawList>(json);
  ReadRecord<Net_CB_WithDrawTipsData>(json);
  ReadRecord<Net_CB_WithdrawRecordConfig>(json);
  ReadRecord<Net_CB_MilestoneConfigList>(json);
  ReadRecord<Net_CB_DrawMilestone>(json);
  ReadRecord<Net_CB_MilestoneTaskConfigList>(json);
  ReadRecord<Net_CB_PlayAD>(json);
  ReadRecord<Net_CB_GoldenpigConfig>(json);
  ReadRecord<Net_CB_InviteConfig>(json);
  ReadRecord<Net_CB_ProduceConfig>(json);
  ReadRecord<Net_CB_WithDrawHis>(json);
  ReadRecord<Net_CB_MemberPayslip>(json);
  ReadRecord<Net_CB_ProduceRanking>(json);
  ReadRecord<Net_CB_Barrage>(json);
  ReadRecord<Net_CB_VideoRed>(json);
  ReadRecord<Net_CB_VideoRedGet>(json);
  ReadRecord<Net_CB_GamecoreConfig>(json);
  ReadRecord<AppControl>(json);
  ReadRecord<Net_CB_WithDrawGrowConfig>(json);
  ReadRecord<Net_CB_LoginConfig>(json);
  ReadRecord<PlayerControl>(json);
  // SDK payloads arrive the same way.
  ReadRecord<SJson>(json);
  ReadRecord<SSessId>(json);
  ReadRecord<Net_RequesetCommon>(json);
}

void Envelope(std::string_view text) {
  GL_ServerCommunication::HandleEnvelope("Fuzz", text, [](const std::string& data) { ReadEveryRecord(data); });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AppSetting::isLog = true;  // the log lines are part of the path
  NetHooks::showHint = [](const std::string&) {};
  NetHooks::loginGuest = [] {};
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::Log::Capture quiet;  // one input's lines, dropped with it

  // As a wrapped reply to a waiting request, then what it opens to.
  Client().SetRequestTarget("POST", "/api/v1/config/system");
  (void)Client().GetAuthorization();
  std::string opened = Client().GetResponseBody(text);
  Envelope(opened);
  // As a plain reply (test builds), and as a record straight away.
  Envelope(text);
  ReadEveryRecord(text);

  // The server's side of the same bytes: an Authorization header, and a body under a valid one.
  (void)WrapProtocol::ParseAuthorization(text);
  (void)WrapProtocol::OpenRequestBody(VectorKeys(), text);
  (void)Server().Verify("POST", "/api/v1/config/system", text, "");
  WrapResult<std::string> header = WrapProtocol::Authorize(VectorKeys(), "us-123", "d", 1717200000,
                                                           Sequence(0x10, 16), "POST", "/p", text);
  if (header) (void)Server().Verify("POST", "/p", header.value(), text);

  // Text edits the pipeline makes on bodies.
  (void)GL_SDK::InsertSessId(std::string(text), "S-1");
  (void)GL_ServerCommunication::RedactSecrets(text);
  Net_RequesetCommon info;
  (void)GL_SDK::MergeIpCallback(info, std::string(text));
  return 0;
}

/*
 * Holds the player's account, balances and the latest server configurations, and runs the log-in
 * that fills them. LoginWaitData starts with a guest login when no secret is saved, or directly
 * with SystemConfig; the first good SystemConfig reply triggers ConfigurationsStep, which requests
 * the remaining data and waits a limited time before reporting the login as done. Start-up
 * requests are repeated by MethodExeTool until a usable reply cancels them. The other requests are
 * sent once, with the caller's callback kept in a member slot until a reply is accepted. Level,
 * coin and strength are read from _systemConfig, so they have fallbacks until it arrives.
 */
#include "net/GL_PlayerData.h"

#include <algorithm>
#include <utility>

#include "config/AppSetting.h"
#include "config/DDebug.h"
#include "core/MethodExeTool.h"
#include "guide/GL_GuideManager.h"
#include "net/GL_ServerCommunication.h"
#include "net/MakeRequest.h"
#include "net/ReplyReader.h"
#include "protocol/records/Net_CB_LoginGuest.h"
#include "protocol/records/Net_CB_WeChatLogin.h"
#include "protocol/records/Net_RequesetCommon.h"
#include "platform/Time.h"
#include "save/GL_CoreData.h"
#include "sdk/GL_Analytics_Logic.h"
#include "sdk/GL_SDK.h"
#include "tables/JsonHelper.h"

namespace {

constexpr float kRepeatSeconds = 5;
// The configurations step does not wait longer than this for the withdraw and milestone lists.
constexpr float kConfigurationsWait = 5;

GL_PlayerData& Model() { return GL_PlayerData::instance(); }
GL_ServerCommunication& Comm() { return GL_ServerCommunication::instance(); }
std::string Common() { return JsonHelper::ToJson(MakeRequest<Net_RequesetCommon>()); }

// Takes a one-shot callback out of its slot before running it, so it may set a new one.
void RunOnce(GL_PlayerData::Action& slot) {
  GL_PlayerData::Action action = std::move(slot);
  // A moved-from std::function has no guaranteed state, so the slot is emptied explicitly.
  slot = nullptr;
  if (action) action();
}

// Loop and CancelInvoke both get their handler from here, so a cancel names the same object and
// method as the loop it has to end.
MethodExeTool::Handler Repeat(void (GL_PlayerData::*method)()) { return MethodExeTool::Handler(&Model(), method); }

}  // namespace

// A start-up request that hears how it ended: the loading screen tells the player when the
// server cannot be reached, and stops as soon as it answers.
void GL_PlayerData::SendStartUp(Cmd cmd, std::function<void(const std::string&)> reply, std::function<void()> failedToo) {
  Comm().Send(
      cmd, Common(),
      [reply = std::move(reply)](const std::string& data) {
        // Cleared before the reply is parsed: even an unusable answer shows that the server can be
        // reached.
        Model()._serverUnreachable = false;
        reply(data);
      },
      {},
      [failedToo = std::move(failedToo)](const NetFailure& f) {
        // A refusal is an answer: the server is there.
        Model()._serverUnreachable = f.kind != NetFailure::Kind::Refused;
        // Runs after a refusal too, so cleanup placed here does not depend on the kind of failure.
        if (failedToo) failedToo();
      });
}

namespace {

// A cached reply: a reply that does not parse keeps an earlier record; else the new record (or
// none) replaces it and the callback runs once.
template <class T>
void CacheReply(const char* what, const std::string& data, std::optional<T>& slot, GL_PlayerData::Action& callback) {
  std::optional<T> reply = ReadReply<T>(what, data);
  // On this exit the callback stays in its slot for a later reply. With no earlier record the code
  // goes on instead: the slot stays empty, yet the callback runs, so a waiting page is released
  // without data.
  if (!reply && slot) return;
  slot = std::move(reply);
  RunOnce(callback);
}

// Checks once per frame and calls `then` in both cases, whether the data came or the time ran out.
// The check comes before the first wait, so data already present costs no frame. The functions are
// taken by value because the routine outlives the call that starts it.
platform::Routine WaitStartupConfigurations(std::function<bool()> present, std::function<void()> then) {
  float waited = 0;
  while (waited <= kConfigurationsWait && !present()) {
    co_await platform::NextFrame{};
    waited += platform::Time::DeltaTime();
  }
  then();
}

}  // namespace

GL_PlayerData::GL_PlayerData() {
  // These values hold until the first AppControl reply replaces the whole record.
  _appControlConfig.isNotice = 1;
  _appControlConfig.isRealname = 1;
}

GL_PlayerData::~GL_PlayerData() = default;

void GL_PlayerData::Init() { InitVideoRedpack(); }

// [SECTION] Account

std::string GL_PlayerData::UserSecret() const { return GL_CoreData::instance().ArchivedData()._userSecret; }

void GL_PlayerData::SetUserSecret(const std::string& value) {
  GL_CoreData& core = GL_CoreData::instance();
  // LoginWaitData takes an empty secret as a new player and asks for a guest account, so the
  // secret is written out at once and not left to a later save.
  core.ArchivedData()._userSecret = value;
  core.SaveData();
  core.RealSaveData();
}

void GL_PlayerData::LoginWaitData(Action action) {
  // Both callbacks are in place before a request goes out, because the reply handler for
  // SystemConfig looks for _loginWaitCallback.
  _loginCallback = std::move(action);
  _loginWaitCallback = [this] { ConfigurationsStep(); };
  if (UserSecret().empty()) {
    GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::FirstSendLogin);
    MethodExeTool::Loop(Repeat(&GL_PlayerData::SendLoginGuest), kRepeatSeconds, -1);
  } else {
    // The SDK signs every request with the player's secret; after a restart only the save has it.
    GL_SDK::instance().SetUserSecret(UserSecret());
    MethodExeTool::Loop(Repeat(&GL_PlayerData::SendSystemConfig), kRepeatSeconds, -1);
  }
}

void GL_PlayerData::SendLoginGuest() {
  // Every request that meets a forgotten player asks for a new login: one account is enough.
  if (_guestLoginInFlight) return;
  _guestLoginInFlight = true;
  SendStartUp(
      Cmd::LoginGuest,
      [](const std::string& data) {
        // Cleared before the reply is examined. If CB_LoginGuest then ignores it, the repeating
        // call is free to send another login.
        Model()._guestLoginInFlight = false;
        Model().CB_LoginGuest(data);
      },
      [] { Model()._guestLoginInFlight = false; });
}

void GL_PlayerData::CB_LoginGuest(const std::string& data) {
  // Returning early leaves the repetition running, so an unusable reply is followed by another
  // request within about five seconds.
  std::optional<Net_CB_LoginGuest> reply = ReadReply<Net_CB_LoginGuest>("LoginGuest", data, {"usersecret"});
  if (!reply || reply->usersecret.empty()) {
    if (reply) DDebug::LogError("~~~LoginGuest: reply ignored: its usersecret is empty");
    return;
  }
  GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::LoginResult);
  MethodExeTool::CancelInvoke(Repeat(&GL_PlayerData::SendLoginGuest));
  SetUserSecret(reply->usersecret);
  // The secret has to reach the SDK before the SystemConfig loop starts, since the SDK signs those
  // requests with it.
  GL_SDK::instance().SetUserSecret(reply->usersecret);
  // A nickname in the reply means the account already has a WeChat profile. Without one the stored
  // profile is left as it is and not overwritten with blanks.
  if (!reply->nickname.empty())
    StoreWeChatProfile(reply->nickname, reply->icon, reply->invitationCode, reply->invitationUrl);
  MethodExeTool::Loop(Repeat(&GL_PlayerData::SendSystemConfig), kRepeatSeconds, -1);
}

void GL_PlayerData::CB_WeChatLoginSuccess(const std::string& param) {
  std::optional<Net_CB_WeChatLogin> reply = ReadReply<Net_CB_WeChatLogin>("LoginWeChat", param, {"nickname"});
  if (!reply) return;
  if (reply->nickname.empty()) {
    DDebug::LogError("~~~LoginWeChat: reply ignored: its nickname is empty");
    return;
  }
  StoreWeChatProfile(reply->nickname, reply->icon, reply->invitationCode, reply->invitationUrl);
}

void GL_PlayerData::StoreWeChatProfile(const std::string& name, const std::string& icon, const std::string& code,
                                       const std::string& url) {
  GL_CoreData& core = GL_CoreData::instance();
  core.ArchivedData()._weChatInfo = SWeChatArchiveInfo{name, icon, code, url};
  // The binding is the player's way back to their balance: never left to the next flush.
  core.SaveData();
  core.RealSaveData();
}

bool GL_PlayerData::IsLoginWeChat() const {
  const auto& info = GL_CoreData::instance().ArchivedData()._weChatInfo;
  // A stored profile with an empty name counts as not bound.
  return info && !info->_name.empty();
}

namespace {
// Points into the archive and is null when no profile is stored. Read it at once and do not keep
// it, as a new login replaces the record.
const SWeChatArchiveInfo* Profile() {
  const auto& info = GL_CoreData::instance().ArchivedData()._weChatInfo;
  return info ? &*info : nullptr;
}
}  // namespace

std::string GL_PlayerData::WeChatName() const { return Profile() ? Profile()->_name : std::string(); }
std::string GL_PlayerData::InvitationCode() const { return Profile() ? Profile()->_invitationCode : std::string(); }
std::string GL_PlayerData::InvitationUrl() const { return Profile() ? Profile()->_invitationUrl : std::string(); }

std::string GL_PlayerData::WeChatIcon() const {
  // Gives the cache name derived from the icon address, not the address itself.
  return Profile() ? GL_ServerCommunication::TextureCacheName(Profile()->_icon) : std::string();
}

void GL_PlayerData::GetWeChatIcon(std::function<void(const ServerTexture*)> action) {
  if (!Profile()) {
    // Without a profile the callback runs immediately with null, before this method returns.
    if (action) action(nullptr);
    return;
  }
  Comm().GetTexturePic(Profile()->_icon, [action = std::move(action)](const ServerTexture& texture) {
    // The pointer refers to the callback's argument, so the receiver should use it during the call
    // and not store it.
    if (action) action(&texture);
  });
}

void GL_PlayerData::Judge() {
  _developer = false;
  _usb = false;
}

// [SECTION] Remote configuration

void GL_PlayerData::GetAppControl(Action action) {
  // One slot only: a second call before the reply replaces the first caller's callback.
  _actionAppControl = std::move(action);
  MethodExeTool::Loop(Repeat(&GL_PlayerData::SendAppControl), kRepeatSeconds, -1);
}

void GL_PlayerData::SendAppControl() {
  SendStartUp(Cmd::AppControl, [](const std::string& data) {
    std::optional<::AppControl> reply = ReadReply<::AppControl>("AppControl", data, {"isNotice", "isRealname"});
    if (!reply) return;
    GL_PlayerData& m = Model();
    MethodExeTool::CancelInvoke(Repeat(&GL_PlayerData::SendAppControl));
    m._appControlConfig = *reply;
    m._hasAppControlReply = true;
    // Has to follow the assignment above, which would otherwise overwrite the forced value with
    // the server's.
    if (AppSetting::IsSkipAD) m._appControlConfig.isNotice = 1;
    RunOnce(m._actionAppControl);
  });
}

void GL_PlayerData::GetAppConfig(std::function<void(int)> action) {
  GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::GetAppConfig);
  _appConfigCallback = std::move(action);
  MethodExeTool::Loop(Repeat(&GL_PlayerData::SendAppConfig), kRepeatSeconds, -1);
}

void GL_PlayerData::SendAppConfig() {
  SendStartUp(Cmd::AppConfig, [](const std::string& data) {
    std::optional<Net_CB_AppConfig> reply = ReadReply<Net_CB_AppConfig>("AppConfig", data, {"isClean", "isNotice"});
    if (!reply) return;
    GL_PlayerData& m = Model();
    GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::AppConfigResult);
    MethodExeTool::CancelInvoke(Repeat(&GL_PlayerData::SendAppConfig));
    m.AppConfig = *reply;
    // The two flags go different ways: isNotice is saved as `checker`, while the callback receives
    // isClean.
    GL_CoreData::instance().ArchivedData().checker = reply->isNotice;
    GL_CoreData::instance().SaveData();
    // Stays set: a later fetch (the main screen's group button) runs it again.
    if (m._appConfigCallback) {
      // A copy is run because the callback may call GetAppConfig, which assigns to the member; the
      // function being executed must not be replaced under itself.
      std::function<void(int)> callback = m._appConfigCallback;
      callback(reply->isClean);
    }
  });
}

void GL_PlayerData::GetPlayerControl() {
  MethodExeTool::Loop(Repeat(&GL_PlayerData::SendPlayerControl), kRepeatSeconds, -1);
}

void GL_PlayerData::SendPlayerControl() {
  // Sent directly and not through SendStartUp, so a failure here does not mark the server as
  // unreachable.
  Comm().Send(Cmd::PlayerControl, Common(), [](const std::string& data) {
    std::optional<::PlayerControl> reply = ReadReply<::PlayerControl>("PlayerControl", data);
    if (!reply) return;
    MethodExeTool::CancelInvoke(Repeat(&GL_PlayerData::SendPlayerControl));
    Model()._playerControl = *reply;
  });
}

void GL_PlayerData::SendSystemConfig() {
  SendStartUp(Cmd::SystemConfig, [](const std::string& data) { Model().CB_SystemConfigData(data); });
}

void GL_PlayerData::CB_SystemConfigData(const std::string& data) {
  std::optional<Net_CB_SystemConfig> reply =
      ReadReply<Net_CB_SystemConfig>("SystemConfig", data, {"coupon", "userLevel", "bogus"});
  if (!reply) return;
  // One answer is enough: also after a new guest login in the middle of play, where nothing
  // waits for it, the repetition ends here instead of asking every 5 s for the rest of the run.
  MethodExeTool::CancelInvoke(Repeat(&GL_PlayerData::SendSystemConfig));
  CB_SystemConfig(*reply);
}

void GL_PlayerData::CB_SystemConfig(const Net_CB_SystemConfig& reply) {
  _systemConfig = reply;
  if (!_PlayerCostState) _PlayerCostState = std::make_unique<PlayerCostState>();
  _PlayerCostState->SetcostState(static_cast<CostState>(reply.playerLayer));
  DDebug::Log("***** 用户分层：", to_string(_PlayerCostState->costState()));
  // Set only while a login is waiting, and RunOnce empties it. ConfigurationsStep sends
  // SystemConfig again through FirstRefresh; that second reply finds the slot empty and only
  // updates the data, so the step does not start itself over.
  if (_loginWaitCallback) {
    MethodExeTool::CancelInvoke(Repeat(&GL_PlayerData::SendSystemConfig));
    RunOnce(_loginWaitCallback);
  }
}

void GL_PlayerData::GetSystemConfig(Action action, bool /*getLayer*/) {
  _actionSendSystemConfig = std::move(action);
  Comm().Send(Cmd::SystemConfig, Common(), [](const std::string& data) {
    std::optional<Net_CB_SystemConfig> reply =
        ReadReply<Net_CB_SystemConfig>("SystemConfig", data, {"coupon", "userLevel", "bogus"});
    if (!reply) return;
    // Replaces the record only. The cost state and the waiting login are left to CB_SystemConfig.
    Model()._systemConfig = *reply;
    RunOnce(Model()._actionSendSystemConfig);
  });
}

void GL_PlayerData::GetPlayAdConfig(Action action) {
  // FirstRefresh passes null, which must not discard a callback another caller is still waiting
  // on.
  if (action) _actionPlayAd = std::move(action);
  Comm().Send(Cmd::PlayAd, Common(), [](const std::string& data) {
    std::optional<Net_CB_PlayAD> reply = ReadReply<Net_CB_PlayAD>("PlayAd", data, {"screenRate"});
    if (!reply) return;
    Model().CB_PlayAdConfig(*reply);
    RunOnce(Model()._actionPlayAd);
  });
}

void GL_PlayerData::CB_PlayAdConfig(const Net_CB_PlayAD& reply) {
  CbPlayAd = reply;
  _probability = reply.screenRate;
}

void GL_PlayerData::ClockInReport(Action action, std::function<void(const NetFailure&)> failed) {
  Comm().Send(
      Cmd::Clockin, Common(),
      [action = std::move(action)](const std::string&) {
        // The reply's content is not read; its arrival is enough to report success.
        if (action) action();
      },
      {}, std::move(failed));
}

// [SECTION] Log-in sequence

void GL_PlayerData::ConfigurationsStep() {
  // Sends the requests first, since the routine started next does nothing but watch for their
  // results.
  FirstRefresh();
  MethodExeTool::StartRoutine(WaitStartupConfigurations([this] { return StartupConfigurationsPresent(); },
                                                        [this] {
                                                          // Reached after a timeout as well, so a finished
                                                          // login does not prove that the lists are there;
                                                          // users of them still have to check.
                                                          _loginDone = true;
                                                          // Stays set, as the start-up flow left it.
                                                          if (Action callback = _loginCallback) callback();
                                                        }));
}

bool GL_PlayerData::StartupConfigurationsPresent() const {
  // Names just the records the start waits for. Others that FirstRefresh requests, such as the
  // Clockin list or the play-ad settings, may arrive later without holding it up.
  return _systemConfig && GetWithDrawConfig(EWithDrawType::Normal) &&
         GetWithDrawConfig(EWithDrawType::DailyWithDraw) && _milestoneConfig;
}

void GL_PlayerData::RefreshMainConfigs() {
  SendWithDrawConfig(EWithDrawType::DailyWithDraw);
  SendWithDrawConfig(EWithDrawType::Normal);
  SendWithDrawConfig(EWithDrawType::CashWithDraw);
  for (EVideoRedpackType t : {EVideoRedpackType::VideoRedpack, EVideoRedpackType::DragRedpack,
                              EVideoRedpackType::WithdrawRedpack, EVideoRedpackType::WithdrawCoin,
                              EVideoRedpackType::WithDrawGrow})
    SendVideoRedpackConfig(t);
}

void GL_PlayerData::FirstRefresh() {
  SendSystemConfig();
  RefreshMainConfigs();
  SendWithDrawConfig(EWithDrawType::Clockin);
  GetPlayerControl();
  GL_GuideManager::instance().CheckGuideConfig();
  GetMilestoneConfig(nullptr);
  GetPlayAdConfig(nullptr);
  SendWithDrawConfig(EWithDrawType::TipsPage, [] {
    const Net_CB_WithDraw* tips = Model().GetWithDrawTarget(EWithDrawType::TipsPage);
    // A missing record or a limit of zero or less leaves the SDK's cool-down untouched.
    if (tips && tips->withDrawLimit > 0) GL_SDK::instance().CoolDown(tips->withDrawLimit);
  });
  SendLoginWithDraw(nullptr);
}

// [SECTION] Cached replies

void GL_PlayerData::GetProduceConfig(Action action) {
  // Overlapping calls share this slot. If a second call comes before the first reply, its callback
  // replaces the earlier one and runs on whichever reply is accepted first; the other reply then
  // finds nothing to run. The cached requests below work the same way.
  _actionProduceConfig = std::move(action);
  Comm().Send(Cmd::ProduceConfig, Common(), [](const std::string& data) {
    CacheReply("ProduceConfig", data, Model().NetCbProduceConfig, Model()._actionProduceConfig);
  });
}

void GL_PlayerData::GetProduceWithDrawHis(Action action) {
  _actionProduceWithDrawHis = std::move(action);
  Comm().Send(Cmd::ProduceWithDrawHis, Common(), [](const std::string& data) {
    CacheReply("ProduceWithDrawHis", data, Model().NetCbWithDrawHis, Model()._actionProduceWithDrawHis);
  });
}

void GL_PlayerData::GetProducePayslip(Action action) {
  _actionProducePayslip = std::move(action);
  Comm().Send(Cmd::ProducePayslip, Common(), [](const std::string& data) {
    CacheReply("ProducePayslip", data, Model().NetCbMemberPayslip, Model()._actionProducePayslip);
  });
}

void GL_PlayerData::GetProduceRanking(Action action) {
  _actionProduceRanking = std::move(action);
  Comm().Send(Cmd::ProduceRanking, Common(), [](const std::string& data) {
    CacheReply("ProduceRanking", data, Model().NetCbProduceRanking, Model()._actionProduceRanking);
  });
}

void GL_PlayerData::GetProduceBarrage(Action action) {
  _actionBarrage = std::move(action);
  Comm().Send(Cmd::ProduceLastHour, Common(), [](const std::string& data) {
    CacheReply("ProduceLastHour", data, Model()._Barrage, Model()._actionBarrage);
  });
}

void GL_PlayerData::GetInviteConfig(Action action) {
  _actionInviteConfig = std::move(action);
  Comm().Send(Cmd::InviteConfig, Common(), [](const std::string& data) {
    CacheReply("InviteConfig", data, Model().InviteConfig, Model()._actionInviteConfig);
  });
}

int GL_PlayerData::ProduceTime() const {
  // Gives 0 until a ProduceConfig record exists, the same as a real time of 0.
  return NetCbProduceConfig ? static_cast<int>(NetCbProduceConfig->time) : 0;
}

// Gives the 1-based place of `n` among the distinct values, so ties share a place: for {3, 3, 5,
// 8} and 5 the distinct list is {3, 5, 8} and the result is 2. The order is that of first
// appearance, with no sorting, so the caller has to supply the ranks in order. A value not in the
// list gives 0.
int GL_PlayerData::MinIndex(const std::vector<int>& ranks, int n) {
  std::vector<int> distinct;
  for (int r : ranks)
    if (std::find(distinct.begin(), distinct.end(), r) == distinct.end()) distinct.push_back(r);
  auto it = std::find(distinct.begin(), distinct.end(), n);
  return it == distinct.end() ? 0 : static_cast<int>(it - distinct.begin()) + 1;
}

// [SECTION] Balances and counters

int GL_PlayerData::CurLevel() const {
  // The server's level wins once it is known; before that the saved one is used.
  return _systemConfig ? _systemConfig->userLevel : GL_CoreData::instance().ArchivedData()._levelIndex;
}

void GL_PlayerData::SetCurLevel(int value) {
  // Both copies are written so that CurLevel returns the new value whichever of them it reads.
  GL_CoreData::instance().ArchivedData()._levelIndex = value;
  if (_systemConfig) _systemConfig->userLevel = value;
}

int GL_PlayerData::AnswerCount() const { return GL_CoreData::instance().ArchivedData()._answerCount; }

void GL_PlayerData::SetAnswerCount(int value) {
  GL_CoreData::instance().ArchivedData()._answerCount = value;
  GL_CoreData::instance().SaveData();
}

int GL_PlayerData::Coin() const { return _systemConfig ? _systemConfig->coupon : 0; }

void GL_PlayerData::SetCoin(int value) {
  // Without a SystemConfig record the value is dropped, and Coin goes on returning 0.
  if (_systemConfig) _systemConfig->coupon = value;
}

// The first division is between integers and drops the part below 1000, so the result moves in
// steps of 0.01: 12345 coins give 12 and then 0.12, and 999 coins give 0.
float GL_PlayerData::Coin_RMB() const { return static_cast<float>(Coin() / 1000) / 100.0f; }

int GL_PlayerData::UserDayLevel() const { return _systemConfig ? _systemConfig->userDayLevel : 0; }

void GL_PlayerData::SetUserDayLevel(int value) {
  if (_systemConfig) _systemConfig->userDayLevel = std::max(value, 0);
}

float GL_PlayerData::Bogus() const { return _systemConfig ? static_cast<float>(_systemConfig->bogus) : 0; }

void GL_PlayerData::SetBogus(float value) {
  // The fraction is cut off and not rounded, so 12.9 is stored as 12.
  if (_systemConfig) _systemConfig->bogus = static_cast<int>(value);
}

float GL_PlayerData::Bogus_Convert() const { return Bogus() / 100.0f; }

int GL_PlayerData::Strength() {
  if (!_systemConfig) return 0;
  // Reading also corrects the record, which is why this getter is not const: a reply may bring
  // more than _maxStrength, and later reads should see the capped number.
  if (_systemConfig->strength > _maxStrength) _systemConfig->strength = _maxStrength;
  return _systemConfig->strength;
}

void GL_PlayerData::SetStrength(int value) {
  // Only the upper end is limited; keeping the value from going below zero is up to the caller.
  if (_systemConfig && _systemConfig->strength != value) _systemConfig->strength = std::min(value, _maxStrength);
}

int GL_PlayerData::idiomConjCoinReward() const {
  return GL_CoreData::instance().ArchivedData()._settlementRewardIndex;
}

void GL_PlayerData::SetidiomConjCoinReward(int value) {
  GL_CoreData::instance().ArchivedData()._settlementRewardIndex = value;
  GL_CoreData::instance().SaveData();
}

// Counts settlements in the archive and answers true once the count reaches a threshold. Reaching
// it does not clear the count: further calls stay true until one with isReset sets it back to 0.
bool GL_PlayerData::IsPlayIdiomConjCoinRewardAD(bool isReset, bool isAddNumber) {
  // Tested before the counter is touched, so with isPassive at 1 neither a reset nor an increment
  // takes place.
  if (AppConfig && AppConfig->isPassive == 1) return false;
  if (isReset) {
    SetidiomConjCoinReward(0);
    return true;
  }
  int threshold = 4;
  if (CurLevel() < 22) {
    const float ecpm = GL_CoreData::instance()._adECPM();
    // Applies below level 22 only; from there on the threshold stays 4. A value of 0 or less gives
    // 5, 10 gives 3, 30 gives 4 and 50 gives 5.
    threshold = ecpm <= 0 ? 5 : ecpm < 25 ? 3 : ecpm < 50 ? 4 : 5;
  }
  // Raised before the comparison, so the current call counts: with a threshold of 3 and a stored
  // 2, it becomes 3 and the answer is true.
  if (isAddNumber) SetidiomConjCoinReward(idiomConjCoinReward() + 1);
  return idiomConjCoinReward() >= threshold;
}

// True only when strictly more than `second` has passed since `timer`: with timer 10 and second 2
// it is false at 12 and true at 13. The caller has to store the new time itself.
bool GL_PlayerData::ClickBtn(double timer, double second) { return platform::Time::GameTime() - timer > second; }

/*
 * Answers the account commands: guest login, WeChat login and log-out, system configuration and
 * the binding of an inviter. Each handler takes its player, clock and transaction from the command
 * context and does its reads and writes through that transaction. A refusal normally carries a
 * ServerError, but a WeChat code that is not accepted is answered with empty data, which the
 * client reads as a failed login.
 */
#include "server/Accounts.h"

#include <algorithm>
#include <limits>

#include "protocol/WeChatCode.h"
#include "protocol/records/Net_CB_LoginGuest.h"
#include "protocol/records/Net_CB_SystemConfig.h"
#include "protocol/records/Net_CB_WeChatLogin.h"
#include "protocol/records/Net_Rq_InputInvoke.h"
#include "protocol/records/Net_WeChatLogin.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "server/Counters.h"

namespace iq_server {

namespace {

// Wire fields are 32-bit; a balance beyond that is shown as the largest one.
int Wire(std::int64_t value) {
  // The clamp has to come before the cast: 3,000,000,000 goes out as 2,147,483,647 instead of
  // wrapping to a negative number.
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// A WeChat login that does not go through: the client reads an empty `data` as failure.
CommandReply LoginFailed(std::string_view why) {
  // The reason goes to the log only; the client cannot tell one refusal from another.
  platform::Log::Info(platform::Cat("server: WeChat login refused: ", why));
  return CommandReply::Data("");
}

}  // namespace

// `secrets` is kept by reference and must outlive this object.
Accounts::Accounts(const UserSecrets& secrets, std::optional<protocol::WrapKeys> keys, std::string publicUrl)
    : _secrets(secrets), _keys(std::move(keys)) {
  SetPublicUrl(std::move(publicUrl));
}

void Accounts::SetPublicUrl(std::string publicUrl) {
  // Trailing slashes go because the paths appended later start with one; otherwise a URL would
  // contain "//heads/".
  _publicUrl = std::move(publicUrl);
  while (!_publicUrl.empty() && _publicUrl.back() == '/') _publicUrl.pop_back();
}

// The handlers capture `this`, so the object must stay alive and in place for as long as the table
// can call them.
void Accounts::Register(CommandTable& table) const {
  table.Add(Cmd::LoginGuest, [this](CommandContext& c) { return LoginGuest(c); });
  table.Add(Cmd::LoginWeChat, [this](CommandContext& c) { return LoginWeChat(c); });
  table.Add(Cmd::LogOutWeChat, [this](CommandContext& c) { return LogOutWeChat(c); });
  table.Add(Cmd::SystemConfig, [this](CommandContext& c) { return SystemConfig(c); });
  table.Add(Cmd::InviteInput, [this](CommandContext& c) { return InviteInput(c); });
}

std::string Accounts::HeadImagePath(const Account& account) { return "/heads/" + account.inviteCode + ".png"; }

std::string Accounts::HeadImageUrl(const Account& account) const { return _publicUrl + HeadImagePath(account); }

std::string Accounts::InvitationUrl(const Account& account) const {
  return _publicUrl + "/invite?code=" + account.inviteCode;
}

CommandReply Accounts::LoginGuest(CommandContext& c) const {
  std::optional<UserSecrets::Issued> issued = _secrets.Issue();
  if (!issued) return CommandReply::Refuse(ServerError::Internal, "");
  Account fields;
  // The account gets the hash and the seed; the secret itself leaves in the reply below.
  fields.secretHash = issued->hash;
  fields.secretSeed = issued->seed;
  fields.deviceId = std::string(c.deviceId);
  // The reply is built from the returned account, not from `fields`, which has no invitation code
  // set.
  std::optional<Account> account = c.tx.CreateAccount(fields, c.now);
  if (!account) return CommandReply::Refuse(ServerError::Storage, "");
  Net_CB_LoginGuest reply;
  // A guest has no profile yet; its invitation code is already its own.
  reply.invitationCode = account->inviteCode;
  reply.invitationUrl = InvitationUrl(*account);
  reply.usersecret = std::move(issued->secret);
  return CommandReply::Data(platform::Json::Write(reply));
}

CommandReply Accounts::LoginWeChat(CommandContext& c) const {
  Net_WeChatLogin request;
  platform::Json::Read(c.body, request);
  if (request.code.empty()) return LoginFailed("no code");
  if (!_keys) return LoginFailed("this server has no keys");
  auto claims = protocol::VerifyWeChatCode(*_keys, request.code, c.now);
  if (!claims) return LoginFailed(claims.error());
  if (claims->deviceId != c.deviceId) return LoginFailed("the code is from another device");
  // Comes after the code and device checks, so a code refused by those is not marked as used.
  if (!c.tx.UseOnce("wechat code " + claims->nonce, c.now)) return LoginFailed("the code was used before");
  std::optional<Account> account = c.tx.LoadAccount(c.accountId);
  if (!account) return CommandReply::Refuse(ServerError::UnknownSecret, "");
  // The test for an empty id matters: without it, an empty openId would match an account that has
  // no WeChat bound. BindDevice runs only once the ids agree.
  if (c.otherDevice) {
    // A new phone: the player proves it is them with the WeChat account already bound to them.
    if (account->wechatId.empty() || account->wechatId != claims->profile.openId)
      return CommandReply::Refuse(ServerError::UnknownSecret, "");
    if (!c.tx.BindDevice(account->id, c.deviceId)) return CommandReply::Refuse(ServerError::Storage, "");
    platform::Log::Info(platform::Cat("server: player ", account->id, " moved to a new device"));
  }
  // The head image is ours, not the URL in the code: other players' games fetch it.
  const std::string icon = HeadImageUrl(*account);
  if (!c.tx.BindWeChat(account->id, claims->profile.openId, claims->profile.nickname, icon))
    return CommandReply::Refuse(ServerError::Storage, "");
  Net_CB_WeChatLogin reply;
  reply.nickname = claims->profile.nickname;
  reply.icon = icon;
  reply.invitationCode = account->inviteCode;
  reply.invitationUrl = InvitationUrl(*account);
  return CommandReply::Data(platform::Json::Write(reply));
}

CommandReply Accounts::LogOutWeChat(CommandContext& c) const {
  // Logging out is a bind with empty id, nickname and icon. An empty WeChat id is also what makes
  // LoginWeChat refuse a move to another device.
  if (!c.tx.BindWeChat(c.accountId, "", "", "")) return CommandReply::Refuse(ServerError::UnknownSecret, "");
  return CommandReply::Data("");
}

CommandReply Accounts::SystemConfig(CommandContext& c) const {
  std::optional<Account> account = c.tx.LoadAccount(c.accountId);
  if (!account) return CommandReply::Refuse(ServerError::UnknownSecret, "");
  Net_CB_SystemConfig reply;
  // The wire names differ from the account's: coins travel as `coupon` and the cash balance as
  // `bogus`, in fen and not in yuan.
  reply.coupon = Wire(account->coins);
  reply.strength = account->strength;
  reply.userLevel = account->level;
  reply.bogus = Wire(account->fen);
  // c.dayKey picks the day's counters, which are apart from those that InviteInput keeps under the
  // empty period.
  reply.viewAds = Wire(c.tx.GetCounter(account->id, counters::kAdsWatched, c.dayKey).value);
  reply.userDayLevel = Wire(c.tx.GetCounter(account->id, counters::kLevelsPassed, c.dayKey).value);
  reply.playerLayer = account->playerLayer;
  return CommandReply::Data(platform::Json::Write(reply));
}

CommandReply Accounts::InviteInput(CommandContext& c) const {
  Net_Rq_InputInvoke request;
  platform::Json::Read(c.body, request);
  std::optional<Account> self = c.tx.LoadAccount(c.accountId);
  if (!self) return CommandReply::Refuse(ServerError::UnknownSecret, "");
  // An id of 0 means that the code names no account; it skips the load below and gets the same
  // answer as an unknown player.
  const std::int64_t inviterId = AccountIdOfInviteCode(std::to_string(request.inviteCode));
  if (inviterId == self->id) return CommandReply::Refuse(ServerError::Declined, "请不要尝试邀请自己");
  std::optional<Account> inviter = inviterId ? c.tx.LoadAccount(inviterId) : std::nullopt;
  if (!inviter) return CommandReply::Refuse(ServerError::Declined, "邀请码不存在，请检查后重试");
  // An inviter is bound once: 0 means none yet, and no command here sets it back.
  if (self->invitedBy != 0) return CommandReply::Refuse(ServerError::Declined, "已经绑定过邀请人了");
  // Stops two players from inviting each other. If player 7 was invited by 9 and 9 enters the code
  // of 7, inviter->invitedBy is 9, equal to self->id, and the bind is declined.
  if (inviter->invitedBy == self->id) return CommandReply::Refuse(ServerError::Declined, "不能绑定自己邀请的好友");
  self->invitedBy = inviter->id;
  if (!c.tx.SaveProgress(*self)) return CommandReply::Refuse(ServerError::Storage, "");
  // Credits the inviter, not the caller, twice: under the empty period, which is tied to no day,
  // and under today's key. Counts of 4 and 0 become 5 and 1.
  for (std::string_view period : {std::string_view(), std::string_view(c.dayKey)}) {
    Counter friends = c.tx.GetCounter(inviter->id, counters::kFriendsInvited, period);
    if (!c.tx.SetCounter(inviter->id, counters::kFriendsInvited, period, friends.value + 1, c.now))
      return CommandReply::Refuse(ServerError::Storage, "");
  }
  return CommandReply::Data("");
}

}  // namespace iq_server

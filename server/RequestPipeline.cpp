#include "server/RequestPipeline.h"

#include <exception>
#include <utility>

#include "protocol/wrap/Base64.h"
#include "protocol/wrap/WrapProtocol.h"
#include "protocol/records/Net_RequesetCommon.h"
#include "platform/base/Json.h"
#include "platform/base/JsonWriter.h"
#include "platform/base/Cat.h"
#include "platform/base/Log.h"

namespace iq_server {

using protocol::WrapError;
using protocol::WrapProtocol;

// Who sent a request, once it is authenticated.
struct RequestPipeline::Caller {
  std::string json;      // the request record, unwrapped
  std::string deviceId;  // from the header (or the body in test mode)
  std::string userHash;
  std::string nonce;     // the header's; "" in test mode
  bool wrapped = false;  // the reply must be wrapped to `nonce`
  std::int64_t accountId = 0;
  bool banned = false;
  std::string boundDevice;   // the device the player is bound to ("" for none)
  bool otherDevice = false;  // a WeChat login from another device (Commands.h)
};

namespace {

// The account the signature check of this thread's request found last: the request goes on with
// it instead of reading it twice.
thread_local std::optional<Account> t_lastFound;

// Well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF) without NUL.
bool IsText(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == 0) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (n == 0 || c > 0xF4 || i + n > s.size()) return false;
    std::uint32_t cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n;
  }
  return true;
}

// How long a refused request's nonce is remembered: as long as the command transactions keep theirs.
constexpr std::int64_t kNonceKeepSeconds = 3600;

// What the client shows for refusals whose handler gave no text of its own.
const char* DefaultMessage(ServerError error) {
  switch (error) {
    case ServerError::UnknownSecret: return "登录已失效，请重新登录";
    case ServerError::Banned: return "账号异常，已被限制使用";
    case ServerError::WithdrawRefused: return "提现失败，请稍后再试";
    case ServerError::NeedsAd: return "请观看视频后再领取";
    case ServerError::WithdrawCheck: return "暂未满足提现条件";
    default: return "";
  }
}

}  // namespace

RequestPipeline::RequestPipeline(Storage& storage, const RouteTable& routes, const CommandTable& commands,
                                 std::optional<protocol::WrapKeys> keys, const UserSecrets& secrets,
                                 const ServerClock& clock, Settings settings)
    : _storage(storage),
      _routes(routes),
      _commands(commands),
      _keys(std::move(keys)),
      _secrets(secrets),
      _clock(clock),
      _settings(settings) {
  if (!_keys) return;
  _wrap.emplace(*_keys, [this](std::string_view userHash) -> std::optional<std::string> {
    std::optional<Account> account = _storage.FindAccountByHash(userHash);
    t_lastFound = account;
    // Accounts made by the admin tools have no seed, so nobody can sign for them.
    if (!account || account->secretSeed.empty()) return std::nullopt;
    return _secrets.SecretFor(account->secretSeed);
  });
  _wrap->SetClock([this] { return _clock.Now(); });
  // The nonce is recorded in the database in the command's own transaction (Run): a replay is
  // refused before it changes anything, a restart does not reopen the window, and a request
  // writes once, not twice.
  _wrap->SetReplayGuard([](std::string_view, std::int64_t) { return true; });
}

std::string RequestPipeline::Envelope(int code, std::string_view message, std::string_view data) {
  platform::JsonWriter w;
  w.BeginObject();
  w.PlainKey("status");
  w.Bool(code == 200);
  w.PlainKey("code");
  w.Int(code);
  w.PlainKey("message");
  w.String(message);
  w.EndObject();
  std::string text = w.Take();
  if (!data.empty()) {
    text.pop_back();
    text.append(",\"data\":").append(data).push_back('}');
  }
  return text;
}

OutgoingReply RequestPipeline::Refuse(OutgoingReply reply, ServerError error, std::string reason) const {
  reply.status = HttpStatus(error);
  reply.code = reply.status;
  reply.wrapped = false;
  reply.body = Envelope(reply.status, reason, "");
  reply.reason = std::move(reason);
  return reply;
}

OutgoingReply RequestPipeline::Seal(const Caller& caller, OutgoingReply reply, int code, std::string_view message,
                                    std::string_view data) {
  std::string envelope = Envelope(code, message, data);
  reply.status = 200;
  reply.code = code;
  if (!caller.wrapped) {
    reply.body = std::move(envelope);
    return reply;
  }
  auto sealed = _wrap->SealReply(caller.nonce, envelope);
  if (!sealed) return Refuse(std::move(reply), ServerError::Internal, "reply cannot be wrapped");
  reply.body = std::move(sealed.value());
  reply.wrapped = true;
  return reply;
}

void RequestPipeline::KeepNonce(const Caller& caller) {
  // The refusal rolled back the nonce with everything else, yet the request was accepted: the same
  // bytes sent again later (once the balance suffices, once a block is lifted) are a replay.
  if (caller.wrapped && !caller.nonce.empty()) _storage.RememberNonce(caller.nonce, _clock.Now(), kNonceKeepSeconds);
}

OutgoingReply RequestPipeline::Handle(const IncomingRequest& request) {
  OutgoingReply reply;
  t_lastFound.reset();
  const std::string_view path = request.target.substr(0, request.target.find('?'));
  const Route* route = _routes.Find(path);
  if (!route) return Refuse(std::move(reply), ServerError::NotFound, "no command at this path");
  reply.command = to_string(route->cmd);
  if (request.method != route->method)
    return Refuse(std::move(reply), ServerError::MethodNotAllowed, "this command takes " + route->method);

  Caller caller;
  if (!Authenticate(request, *route, caller, reply)) return reply;
  // Without a player (a guest before its first login) only the commands that need none answer:
  // each handler that needs one says UnknownSecret, which the client takes as "log in".
  reply.accountId = caller.accountId;
  // A player's signed requests come from the device of its guest login. From another device they
  // are told to log in again (which makes a new guest there), except the logins themselves: the
  // guest login makes that new player, and the WeChat login of the player's own WeChat account
  // moves the binding, as players change phones.
  if (caller.wrapped && caller.accountId != 0 && !caller.boundDevice.empty() && caller.deviceId != caller.boundDevice) {
    if (route->cmd == Cmd::LoginWeChat) {
      caller.otherDevice = true;
    } else if (route->cmd != Cmd::LoginGuest) {
      reply.reason = "another device";
      KeepNonce(caller);
      return Seal(caller, std::move(reply), EnvelopeCode(ServerError::UnknownSecret),
                  DefaultMessage(ServerError::UnknownSecret), "");
    }
  }
  if (caller.banned) {
    reply.reason = "banned";
    KeepNonce(caller);
    return Seal(caller, std::move(reply), EnvelopeCode(ServerError::Banned), DefaultMessage(ServerError::Banned), "");
  }
  return Run(*route, caller, std::move(reply));
}

bool RequestPipeline::Authenticate(const IncomingRequest& request, const Route& route, Caller& caller,
                                   OutgoingReply& reply) {
  if (request.isTest) {
    if (!_settings.testMode) {
      reply = Refuse(std::move(reply), ServerError::TestModeOff, "test requests are refused");
      return false;
    }
    caller.json.assign(request.body);
  } else {
    if (!_wrap) {
      reply = Refuse(std::move(reply), ServerError::Unauthorized, "this server has no keys");
      return false;
    }
    if (request.authorization.empty()) {
      reply = Refuse(std::move(reply), ServerError::Unauthorized, "missing authorization");
      return false;
    }
    auto verified = _wrap->Verify(request.method, request.target, request.authorization, request.body);
    if (verified) {
      caller.json = std::move(verified.value().json);
      caller.deviceId = std::move(verified.value().deviceId);
      caller.userHash = std::move(verified.value().userHash);
      caller.nonce = std::move(verified.value().nonce);
      caller.wrapped = true;
    } else if (verified.error() == WrapError::UnknownUser) {
      // The header parsed, names our key and is fresh (those checks come first), but its player is
      // gone. The client answers 302 by logging in as a guest, still signing with the old secret:
      // that one request goes on unsigned. It gains nothing a new guest does not have already (the
      // empty secret signs with the app key alone); its nonce and wrapped body are still checked.
      auto fields = WrapProtocol::ParseAuthorization(request.authorization);
      caller.nonce = fields.value().nonce;
      caller.wrapped = true;
      if (route.cmd != Cmd::LoginGuest) {
        reply.reason = "unknown user";
        reply = Seal(caller, std::move(reply), EnvelopeCode(ServerError::UnknownSecret),
                     DefaultMessage(ServerError::UnknownSecret), "");
        return false;
      }
      if (!request.body.empty()) {
        auto json = WrapProtocol::OpenRequestBody(*_keys, request.body);
        if (!json) {
          reply = Refuse(std::move(reply), ServerError::Unauthorized, to_string(json.error()));
          return false;
        }
        caller.json = std::move(json.value());
      }
      caller.userHash = WrapProtocol::UserHash("");
      caller.deviceId = protocol::Base64::DecodeUrl(fields.value().device).value_or(std::string());
    } else {
      reply = Refuse(std::move(reply), ServerError::Unauthorized, to_string(verified.error()));
      return false;
    }
  }

  // Every request is a record with the common fields; anything else is refused whole.
  Net_RequesetCommon common;
  if (!caller.json.empty()) {
    auto parsed = platform::Json::Read(caller.json, common);
    if (!parsed) {
      reply = Refuse(std::move(reply), ServerError::BadBody, "the body is not a JSON object");
      return false;
    }
  }
  if (!caller.wrapped) {
    caller.userHash = UserSecrets::Hash(common.userSecret);
    caller.deviceId = common.deSecret;
  }
  // The device id is stored with the player and compared with every request: it must be text, as
  // the protocol says (UTF-8, no NUL), or one database would keep it and another refuse it.
  if (!IsText(caller.deviceId)) {
    reply = caller.wrapped ? Refuse(std::move(reply), ServerError::Unauthorized, "bad device")
                           : Refuse(std::move(reply), ServerError::BadBody, "deSecret is not UTF-8 text");
    return false;
  }
  if (caller.userHash != WrapProtocol::UserHash("")) {
    std::optional<Account> found;
    if (caller.wrapped && t_lastFound && t_lastFound->secretHash == caller.userHash) {
      found = std::move(t_lastFound);
    } else {
      found = _storage.FindAccountByHash(caller.userHash);
    }
    t_lastFound.reset();
    if (std::optional<Account> account = std::move(found)) {
      caller.accountId = account->id;
      caller.banned = account->banned;
      caller.boundDevice = account->deviceId;
    }
  }
  return true;
}

OutgoingReply RequestPipeline::Run(const Route& route, const Caller& caller, OutgoingReply reply) {
  const CommandHandler* handler = _commands.Find(route.cmd);
  const std::int64_t now = _clock.Now();
  const std::string dayKey = _clock.DayKey(now);
  CommandReply out;
  bool replay = false;
  ServerError result = ServerError::Internal;
  try {
    result = _storage.Transact([&](StorageTx& tx) {
      // The storage may run this again after a conflict with another server process.
      replay = false;
      out = CommandReply();
      if (caller.wrapped && !tx.UseOnce(caller.nonce, now)) {
        replay = true;
        return ServerError::Unauthorized;
      }
      // The player is held first, so no other command of theirs runs in between, here or on
      // another server process.
      if (caller.accountId != 0 && !tx.LockAccount(caller.accountId)) return ServerError::UnknownSecret;
      if (!handler) return ServerError::None;
      CommandContext context{route.cmd, caller.accountId, caller.json, now, dayKey, tx, caller.deviceId, caller.nonce};
      context.otherDevice = caller.otherDevice;
      out = (*handler)(context);
      return out.error;
    });
  } catch (const std::exception& e) {
    platform::Log::Error(platform::Cat("server: ", reply.command, " failed: ", e.what()));
    return Refuse(std::move(reply), ServerError::Internal, to_string(ServerError::Internal));
  } catch (...) {
    platform::Log::Error(platform::Cat("server: ", reply.command, " failed"));
    return Refuse(std::move(reply), ServerError::Internal, to_string(ServerError::Internal));
  }
  if (replay) return Refuse(std::move(reply), ServerError::Unauthorized, to_string(WrapError::Replay));
  if (result != ServerError::None) KeepNonce(caller);
  if (result == ServerError::None && !handler) {
    reply.reason = "not offered";
    return Seal(caller, std::move(reply), EnvelopeCode(ServerError::NotAvailable), "", "");
  }
  if (result == ServerError::None) return Seal(caller, std::move(reply), 200, "", out.data);
  reply.reason = to_string(result);
  if (!IsEnvelopeError(result)) return Refuse(std::move(reply), result, to_string(result));
  std::string message = out.message.empty() ? DefaultMessage(result) : std::move(out.message);
  return Seal(caller, std::move(reply), EnvelopeCode(result), message, "");
}

}  // namespace iq_server

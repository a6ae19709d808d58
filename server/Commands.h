#pragma once
// One game command as the services see it. The HTTP layer unwraps and authenticates the request
// and finds the account; a service reads the body record and writes only through the transaction
// it is given, so a refused command changes nothing.
//
//   table.Add(Cmd::Upgrade, [&](CommandContext& c) { ... return CommandReply::Data(json); });

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "protocol/Cmd.h"
#include "server/ServerError.h"
#include "server/Storage.h"

namespace iq_server {

struct CommandContext {
  Cmd cmd;
  std::int64_t accountId = 0;  // the authenticated player; 0 only for the logins
  std::string_view body;       // the request record as JSON text, already unwrapped
  std::int64_t now = 0;        // unix seconds from the server's clock (tests set it)
  std::string dayKey;          // the day of `now` in the server's time zone, "20261223"
  StorageTx& tx;               // everything the command changes goes through here
  std::string_view deviceId = {};   // the device the request came from (deSecret)
  std::string_view requestId = {};  // the request's nonce, unique per request ("" in test mode)
  // The request comes from a device other than the one the player is bound to: only the WeChat
  // login of the player's own WeChat account runs then, and moves the binding to this device.
  bool otherDevice = false;
};

struct CommandReply {
  ServerError error = ServerError::None;
  std::string data;     // JSON text of the envelope's `data` ("" sends no data)
  std::string message;  // the player-facing message of a refusal (601, 603, 605)

  static CommandReply Data(std::string json) { return {ServerError::None, std::move(json), {}}; }
  static CommandReply Refuse(ServerError error, std::string message) { return {error, {}, std::move(message)}; }
};

using CommandHandler = std::function<CommandReply(CommandContext&)>;

// The handlers by command; the HTTP layer answers a command without one as not offered.
class CommandTable {
public:
  void Add(Cmd cmd, CommandHandler handler) { _handlers[cmd] = std::move(handler); }
  const CommandHandler* Find(Cmd cmd) const {
    auto it = _handlers.find(cmd);
    return it == _handlers.end() ? nullptr : &it->second;
  }

private:
  std::map<Cmd, CommandHandler> _handlers;
};

}  // namespace iq_server

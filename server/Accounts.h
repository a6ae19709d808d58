#pragma once
// The account commands: the guest login (a new player and a fresh user secret), the WeChat
// login (a verified authorisation code binds a WeChat profile to the player), the log-out, the
// system configuration (balances, level, today's counters, the cost tier) and binding an inviter.
//
//   Accounts accounts(secrets, keys, "http://127.0.0.1:8080");
//   accounts.Register(commands);

#include <optional>
#include <string>

#include "protocol/wrap/WrapKeys.h"
#include "server/Commands.h"
#include "server/UserSecrets.h"

namespace iq_server {

class Accounts {
public:
  // `keys` verify the WeChat codes (without them every WeChat login fails); `publicUrl` is where
  // players reach this server ("http://host:port"), for head images and invitation links.
  Accounts(const UserSecrets& secrets, std::optional<protocol::WrapKeys> keys, std::string publicUrl);

  void Register(CommandTable& table) const;
  // Changes the address in new head image URLs and invitation links (before serving starts).
  void SetPublicUrl(std::string publicUrl);

  // The head image URL of a player and the path it is served at ("/heads/<code>.png").
  std::string HeadImageUrl(const Account& account) const;
  static std::string HeadImagePath(const Account& account);
  // The invitation link of a player.
  std::string InvitationUrl(const Account& account) const;

  CommandReply LoginGuest(CommandContext& c) const;
  CommandReply LoginWeChat(CommandContext& c) const;
  CommandReply LogOutWeChat(CommandContext& c) const;
  CommandReply SystemConfig(CommandContext& c) const;
  CommandReply InviteInput(CommandContext& c) const;

private:
  const UserSecrets& _secrets;
  std::optional<protocol::WrapKeys> _keys;
  std::string _publicUrl;
};

}  // namespace iq_server

#pragma once
// The switches the game asks for at start and after login: application control and
// configuration, the player's feature switches and the ad configuration. The first two are
// asked before the player has an account.

#include <memory>

#include "server/Commands.h"
#include "server/economy/EconomyConfig.h"

namespace iq_server {

class AppService {
public:
  explicit AppService(std::shared_ptr<const EconomyConfig> config) : _config(std::move(config)) {}

  CommandReply AppControl(CommandContext& ctx) const;
  CommandReply AppConfig(CommandContext& ctx) const;
  CommandReply PlayerControl(CommandContext& ctx) const;
  CommandReply PlayAd(CommandContext& ctx) const;

private:
  std::shared_ptr<const EconomyConfig> _config;
};

}  // namespace iq_server

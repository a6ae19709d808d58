#pragma once
// What players see of each other: the production ranking of today's payouts, the barrage of the
// last payouts, and the invitation configuration (the inviter and the friends invited).

#include <memory>

#include "server/Commands.h"
#include "server/economy/EconomyConfig.h"

namespace iq_server {

class SocialService {
public:
  explicit SocialService(std::shared_ptr<const EconomyConfig> config) : _config(std::move(config)) {}

  CommandReply ProduceRanking(CommandContext& ctx) const;
  CommandReply ProduceLastHour(CommandContext& ctx) const;
  CommandReply InviteConfig(CommandContext& ctx) const;

private:
  std::shared_ptr<const EconomyConfig> _config;
};

}  // namespace iq_server

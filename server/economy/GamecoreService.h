#pragma once
// Gamecore activities (the guide's red packet, the newbie sign-in reward, the activity sign-in
// and video, the new-player reward): per activity a number of claims ever and per day, a gap
// between claims, conditions, and the rewards of each claim in turn.

#include <memory>

#include "server/Commands.h"
#include "server/economy/EconomyConfig.h"
#include "server/economy/PlayerStats.h"

namespace iq_server {

class GamecoreService {
public:
  explicit GamecoreService(std::shared_ptr<const EconomyConfig> config) : _config(std::move(config)) {}

  CommandReply GamecoreConfig(CommandContext& ctx) const;
  CommandReply GamecoreAccept(CommandContext& ctx) const;

  // Claims of activity `mid` ever.
  static std::int64_t Claims(const PlayerStats& stats, int mid);

private:
  std::shared_ptr<const EconomyConfig> _config;
};

}  // namespace iq_server

#pragma once
// Level settlement: Upgrade pays the reward of the level the player is on and moves them to the
// next one; UpgradeDouble doubles the reward of the level settled last, once.

#include <memory>

#include "server/Commands.h"
#include "server/economy/EconomyConfig.h"

namespace iq_server {

class LevelService {
public:
  explicit LevelService(std::shared_ptr<const EconomyConfig> config) : _config(std::move(config)) {}

  CommandReply Upgrade(CommandContext& ctx) const;
  CommandReply UpgradeDouble(CommandContext& ctx) const;

  // The reward of `level` for a right or wrong answer at `tier`.
  RewardItem LevelReward(int level, bool right, size_t tier) const;

private:
  std::shared_ptr<const EconomyConfig> _config;
};

}  // namespace iq_server

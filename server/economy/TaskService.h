#pragma once
// The daily task list with progress from what the player did today, task claims, the level
// milestones in groups, and the milestone tasks.

#include <memory>

#include "server/Commands.h"
#include "server/economy/EconomyConfig.h"
#include "server/economy/PlayerStats.h"

namespace iq_server {

class TaskService {
public:
  explicit TaskService(std::shared_ptr<const EconomyConfig> config) : _config(std::move(config)) {}

  CommandReply TaskConfig(CommandContext& ctx) const;
  CommandReply TaskReward(CommandContext& ctx) const;
  CommandReply MilestoneConfig(CommandContext& ctx) const;
  CommandReply MilestonePost(CommandContext& ctx) const;
  CommandReply MilestoneTaskConfig(CommandContext& ctx) const;
  CommandReply MilestoneTaskPost(CommandContext& ctx) const;

  // What a task has counted today.
  int Progress(const TaskRule& task, const PlayerStats& stats) const;

private:
  CommandReply Claim(CommandContext& ctx, const MilestoneRule* rule, const std::string& counterName,
                     std::string_view reason) const;

  std::shared_ptr<const EconomyConfig> _config;
};

}  // namespace iq_server

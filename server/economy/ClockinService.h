#pragma once
// The daily clock-in: once enough rewarded ads were watched today the player clocks in, and
// consecutive days build the streak the clock-in withdrawals ask for.

#include <memory>

#include "server/Commands.h"
#include "server/economy/EconomyConfig.h"

namespace iq_server {

class ClockinService {
public:
  explicit ClockinService(std::shared_ptr<const EconomyConfig> config) : _config(std::move(config)) {}

  CommandReply ClockinConfig(CommandContext& ctx) const;
  CommandReply Clockin(CommandContext& ctx) const;

private:
  std::shared_ptr<const EconomyConfig> _config;
};

}  // namespace iq_server

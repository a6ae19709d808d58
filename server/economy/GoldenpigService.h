#pragma once
// The gold pig: a daily amount of cash, withdrawn once a day after the day's level target.

#include <memory>

#include "server/Commands.h"
#include "server/economy/EconomyConfig.h"
#include "server/economy/Payouts.h"

namespace iq_server {

class GoldenpigService {
public:
  GoldenpigService(std::shared_ptr<const EconomyConfig> config, std::shared_ptr<PayoutProvider> provider)
      : _config(std::move(config)), _payouts(std::move(provider)) {}

  CommandReply GoldenpigConfig(CommandContext& ctx) const;
  CommandReply GoldenpigWithdraw(CommandContext& ctx) const;

private:
  std::shared_ptr<const EconomyConfig> _config;
  Payouts _payouts;
};

}  // namespace iq_server

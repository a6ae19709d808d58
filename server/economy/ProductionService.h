#pragma once
// Hourly production: each hour the player is seen produces an income (by tier, raised by invited
// friends and by growth videos watched that hour), deposited when the next hour begins and
// withdrawn as a whole once it reaches the minimum.

#include <memory>

#include "server/Commands.h"
#include "server/economy/EconomyConfig.h"
#include "server/economy/Payouts.h"
#include "server/economy/PlayerStats.h"

namespace iq_server {

class ProductionService {
public:
  ProductionService(std::shared_ptr<const EconomyConfig> config, std::shared_ptr<PayoutProvider> provider)
      : _config(std::move(config)), _payouts(std::move(provider)) {}

  CommandReply ProduceConfig(CommandContext& ctx) const;
  CommandReply ProduceWithDraw(CommandContext& ctx) const;
  CommandReply ProduceWithDrawHis(CommandContext& ctx) const;
  CommandReply ProducePayslip(CommandContext& ctx) const;

  // A watched growth video ("ProductionGrow"): raises this hour's income while the hour allows.
  bool CountGrowVideo(PlayerStats& stats, const Account& account) const;

  // Deposits the income of the last hour the player produced in, once a later hour has begun.
  bool Settle(PlayerStats& stats, const Account& account) const;
  // The income of `hour`.
  std::int64_t Expected(const PlayerStats& stats, const Account& account, std::int64_t hour) const;
  int FriendsCounted(const PlayerStats& stats) const;

private:
  std::shared_ptr<const EconomyConfig> _config;
  Payouts _payouts;
};

}  // namespace iq_server

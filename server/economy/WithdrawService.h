#pragma once
// Withdraw offers and withdrawals: the offer lists per EWithDrawType with what is left of each
// today, the withdrawal itself with every condition of its offer, the withdraw records, the
// withdraw growth and the login-withdraw configuration.

#include <memory>

#include "protocol/records/Net_CB_WithDraw.h"
#include "server/Commands.h"
#include "server/economy/EconomyConfig.h"
#include "server/economy/Payouts.h"
#include "server/economy/PlayerStats.h"

namespace iq_server {

// The withdraw growth a player has now.
struct Growth {
  double loginPercent = 0;
  double videoPercent = 0;
  std::int64_t budgetLeft = 0;  // fen still available in this window
  int secondsLeft = 0;          // until the window refreshes
  double Percent() const { return loginPercent + videoPercent; }
};

class WithdrawService {
public:
  WithdrawService(std::shared_ptr<const EconomyConfig> config, std::shared_ptr<PayoutProvider> provider)
      : _config(std::move(config)), _payouts(std::move(provider)) {}

  CommandReply WithDrawConfig(CommandContext& ctx) const;
  CommandReply WithDraw(CommandContext& ctx) const;
  CommandReply WithdrawRecord(CommandContext& ctx) const;
  CommandReply WithDrawGrowConfig(CommandContext& ctx) const;
  CommandReply LoginWithDrawConfig(CommandContext& ctx) const;

  Growth CurrentGrowth(const PlayerStats& stats) const;

private:
  // Withdrawals of the offer left in its period: -1 unlimited, 0 none (also on a login day
  // that is not its turn).
  int Remaining(const WithdrawOffer& offer, int type, const PlayerStats& stats) const;
  Net_CB_WithDraw ToWire(const WithdrawOffer& offer, int type, const PlayerStats& stats) const;
  std::vector<Net_CB_WithDraw> WireList(int type, const PlayerStats& stats) const;
  // The refusal of an offer's conditions, or nullopt when they are met.
  std::optional<CommandReply> CheckConditions(const WithdrawOffer& offer, int type, int ecpm,
                                              const PlayerStats& stats) const;

  std::shared_ptr<const EconomyConfig> _config;
  Payouts _payouts;
};

}  // namespace iq_server

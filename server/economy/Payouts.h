#pragma once
// The one way money leaves a player: a withdrawal row in its slot, the price taken from the
// balance through the ledger, then the payout provider, all in the caller's transaction. The
// slot (and the ad key) are unique in storage, so of two identical requests racing for the same
// slot exactly one is recorded; the other is refused and changes nothing.

#include <memory>
#include <optional>

#include "server/Commands.h"
#include "server/economy/PayoutProvider.h"

namespace iq_server {

class Payouts {
public:
  explicit Payouts(std::shared_ptr<PayoutProvider> provider) : _provider(std::move(provider)) {}

  // Records and pays `withdrawal` (type, offer, slot, ad key, money and price set by the
  // caller; id, times and status filled here). Returns the refusal to send, or nullopt when
  // the payout went through; the transaction must then be committed for it to count.
  std::optional<CommandReply> Execute(StorageTx& tx, const CommandContext& ctx, const Account& account,
                                      Withdrawal& withdrawal) const;

private:
  std::shared_ptr<PayoutProvider> _provider;
};

// The wire status of a withdrawal in the records replies: 1 under review, 2 paid, 3 failed.
int WireStatus(WithdrawalStatus status);

}  // namespace iq_server

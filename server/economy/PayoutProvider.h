#pragma once
// Where withdrawn money leaves the game. The economy asks the provider once per withdrawal,
// inside the withdrawal's transaction and after every check and debit, so a refused or rolled
// back withdrawal never reaches it. A provider that talks to a real payment service should
// accept the withdrawal id as its idempotency key and answer Pending; the withdrawal is then
// settled later through the storage's withdrawal status.

#include <string>

#include "server/Storage.h"

namespace iq_server {

struct PayoutResult {
  WithdrawalStatus status = WithdrawalStatus::Pending;
  std::string payoutRef;  // the provider's reference, shown to operators
};

class PayoutProvider {
public:
  virtual ~PayoutProvider() = default;
  // Pays `withdrawal` (its id already assigned) to the player `account`. Failed refuses the
  // withdrawal and rolls it back.
  virtual PayoutResult Pay(const Withdrawal& withdrawal, const Account& account) = 0;
};

// The default: records every payout as paid and moves no money (a reference server has no
// payment account).
class RecordOnlyPayout final : public PayoutProvider {
public:
  PayoutResult Pay(const Withdrawal& withdrawal, const Account& account) override;
};

}  // namespace iq_server

/*
 * Answers every payout as paid without contacting any service; withdrawal 7 gets the reference
 * "recorded-7".
 */
#include "server/economy/PayoutProvider.h"

#include "platform/base/Log.h"

namespace iq_server {

PayoutResult RecordOnlyPayout::Pay(const Withdrawal& withdrawal, const Account&) {
  return {WithdrawalStatus::Paid, platform::Cat("recorded-", withdrawal.id)};
}

}  // namespace iq_server

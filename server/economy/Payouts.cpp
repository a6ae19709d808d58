/*
 * Runs one withdrawal through insert, debit, provider and status update, stopping with a refusal
 * at the first step that fails. The caller's `w` is filled in along the way and takes the
 * provider's status and reference only on success.
 */
#include "server/economy/Payouts.h"

#include "platform/base/Log.h"
#include "server/economy/ServiceSupport.h"

namespace iq_server {

int WireStatus(WithdrawalStatus status) {
  switch (status) {
    case WithdrawalStatus::Pending: return 1;
    case WithdrawalStatus::Paid: return 2;
    case WithdrawalStatus::Failed: return 3;
  }
  return 1;
}

std::optional<CommandReply> Payouts::Execute(StorageTx& tx, const CommandContext& ctx, const Account& account,
                                             Withdrawal& w) const {
  w.accountId = account.id;
  w.status = WithdrawalStatus::Pending;
  w.createdAt = w.updatedAt = ctx.now;
  // The insert comes first because it claims the slot and yields the id that the ledger reference
  // and the provider need.
  std::optional<std::int64_t> id = tx.InsertWithdrawal(w);
  if (!id) return CommandReply::Refuse(ServerError::WithdrawRefused, "该提现已在处理中，请勿重复提交");
  w.id = *id;

  std::string ref = platform::Cat("withdraw ", w.id);
  // An offer without a price posts nothing to the ledger; a price of 500 is posted as -500.
  if (w.spentAmount > 0 && !tx.Post(account.id, w.spent, -w.spentAmount, "withdraw", ref, ctx.now)) {
    return CommandReply::Refuse(ServerError::WithdrawRefused,
                                w.spent == Currency::Coin ? "金币数不足，请继续努力" : "现金数不足，请继续努力");
  }

  PayoutResult paid = _provider->Pay(w, account);
  if (paid.status == WithdrawalStatus::Failed) {
    platform::Log::Warning(platform::Cat("payout refused for withdrawal ", w.id, " of account ", account.id));
    return CommandReply::Refuse(ServerError::WithdrawRefused, "提现失败，请稍后再试");
  }
  if (!tx.SetWithdrawalStatus(w.id, paid.status, paid.payoutRef, ctx.now)) return StorageFailed();
  w.status = paid.status;
  w.payoutRef = paid.payoutRef;
  return std::nullopt;
}

}  // namespace iq_server

/*
 * Turns result rows into accounts, withdrawals and ledger entries by column position. Each column
 * list fixes the order of a SELECT and the reader of the same record fetches by index, so a list
 * and its reader must change together. The readers neither step the query nor check that it has a
 * row: the caller does both first.
 */
#pragma once
// What both storage backends read the same way: the column lists of accounts, withdrawals and
// ledger rows, and the records made from a result row. `Row` is a backend's query positioned on a
// row, with Int(column) and Text(column).

#include <cstdint>
#include <string>
#include <string_view>

#include "server/Storage.h"

namespace iq_server::rows {

// ReadAccount counts these from 0: id is 0, banned 9, created_at 14. A column put in the middle
// shifts every index after it.
inline constexpr const char* kAccountColumns =
    "id, secret_hash, secret_seed, device_id, coins, fen, strength, level, player_layer, banned, nickname, "
    "wechat_id, head_image, invited_by, created_at";
inline constexpr const char* kWithdrawalColumns =
    "id, account_id, withdraw_type, offer_id, slot, ad_key, money, spent_currency, spent_amount, status, "
    "payout_ref, created_at, updated_at";
inline constexpr const char* kLedgerColumns = "id, account_id, currency, amount, balance_after, reason, ref, at";

// Text other than exactly "coin", the empty text included, reads as Fen.
inline Currency CurrencyFrom(std::string_view text) { return text == "coin" ? Currency::Coin : Currency::Fen; }

// Unknown text falls through to Pending, so a payout is never shown as paid or failed unless the
// row says so.
inline WithdrawalStatus StatusFrom(std::string_view text) {
  if (text == "paid") return WithdrawalStatus::Paid;
  if (text == "failed") return WithdrawalStatus::Failed;
  return WithdrawalStatus::Pending;
}

template <class Row>
Account ReadAccount(const Row& q) {
  Account a;
  a.id = q.Int(0);
  a.secretHash = q.Text(1);
  a.secretSeed = q.Text(2);
  a.deviceId = q.Text(3);
  a.coins = q.Int(4);
  a.fen = q.Int(5);
  a.strength = static_cast<int>(q.Int(6));
  a.level = static_cast<int>(q.Int(7));
  a.playerLayer = static_cast<int>(q.Int(8));
  a.banned = q.Int(9) != 0;
  a.nickname = q.Text(10);
  a.wechatId = q.Text(11);
  a.headImage = q.Text(12);
  a.invitedBy = q.Int(13);
  a.createdAt = q.Int(14);
  // No column holds the code; it is computed from the id, so the id must be read before this.
  a.inviteCode = InviteCodeOf(a.id);
  return a;
}

template <class Row>
Withdrawal ReadWithdrawal(const Row& q) {
  Withdrawal w;
  w.id = q.Int(0);
  w.accountId = q.Int(1);
  w.withDrawType = static_cast<int>(q.Int(2));
  w.offerId = static_cast<int>(q.Int(3));
  w.slot = q.Text(4);
  w.adKey = q.Text(5);
  w.money = q.Int(6);
  w.spent = CurrencyFrom(q.Text(7));
  w.spentAmount = q.Int(8);
  w.status = StatusFrom(q.Text(9));
  w.payoutRef = q.Text(10);
  w.createdAt = q.Int(11);
  w.updatedAt = q.Int(12);
  return w;
}

template <class Row>
LedgerEntry ReadLedgerEntry(const Row& q) {
  LedgerEntry e;
  e.id = q.Int(0);
  e.accountId = q.Int(1);
  e.currency = CurrencyFrom(q.Text(2));
  e.amount = q.Int(3);
  e.balanceAfter = q.Int(4);
  e.reason = q.Text(5);
  e.ref = q.Text(6);
  e.at = q.Int(7);
  return e;
}

}  // namespace iq_server::rows

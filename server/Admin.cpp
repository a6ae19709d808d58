/*
 * Carries out operator commands on the player storage, writing readable text to a stream and
 * returning a status: 0 for done, 1 for an unknown player or a refused or failed change, 2 for a
 * grant of nothing. Listings only read; a grant runs inside a transaction whose result decides the
 * message. Nicknames and device ids are escaped before they are printed, since players supply
 * them.
 */
#include "server/Admin.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace iq_server {

namespace {

// Fen as yuan with two decimals ("12.05").
std::string Yuan(std::int64_t fen) {
  char text[32];
  // The sign is printed apart because integer division would lose it: -5 / 100 is 0, yet -5 fen
  // must read "-0.05".
  std::snprintf(text, sizeof text, "%s%lld.%02lld", fen < 0 ? "-" : "", static_cast<long long>((fen < 0 ? -fen : fen) / 100),
                static_cast<long long>((fen < 0 ? -fen : fen) % 100));
  return text;
}

// Unix seconds as a UTC date and time ("2024-06-01 00:00:00").
std::string When(std::int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  // gmtime_r returns null when the year does not fit; the raw seconds are shown then.
  if (!gmtime_r(&t, &utc)) return std::to_string(seconds);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

// A player's own text (nickname, device id) as the operator's terminal may show it: control
// characters, which could move the cursor, retitle the window or forge a row, become \xNN.
std::string Shown(std::string_view text) {
  std::string out;
  char hex[16];
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Past the last byte `next` is 0, so a lone 0xc2 at the end is not taken for a C1 control.
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    // This range includes tab and newline, which ListPlayers uses to separate its columns and
    // rows.
    if (byte < 0x20 || byte == 0x7f) {
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    } else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {  // U+0080..U+009F, the C1 controls
      // Both bytes of the pair are written here, so the index skips the second: c2 9b becomes
      // \xc2\x9b. Other c2 pairs, such as c2 a9, are copied as they are.
      std::snprintf(hex, sizeof hex, "\\xc2\\x%02x", next);
      out += hex;
      ++i;
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

std::string Amount(Currency currency, std::int64_t amount) {
  return currency == Currency::Fen ? Yuan(amount) + " yuan" : std::to_string(amount) + " coins";
}

}  // namespace

int Admin::ListPlayers(Storage& storage, int limit, std::ostream& out) {
  out << "id\tcode\tcoins\tyuan\tlevel\twechat\tbanned\tnickname\n";
  for (const Account& a : storage.ListAccounts(limit)) {
    out << a.id << '\t' << a.inviteCode << '\t' << a.coins << '\t' << Yuan(a.fen) << '\t' << a.level << '\t'
        << (a.wechatId.empty() ? "no" : "yes") << '\t' << (a.banned ? "yes" : "no") << '\t' << Shown(a.nickname) << '\n';
  }
  return 0;
}

int Admin::ShowPlayer(Storage& storage, std::int64_t id, int rows, std::ostream& out) {
  std::optional<Account> a = storage.FindAccount(id);
  if (!a) {
    out << "no player " << id << '\n';
    return 1;
  }
  out << "player " << a->id << "  invitation code " << a->inviteCode << '\n'
      << "  nickname: " << (a->nickname.empty() ? "(guest)" : Shown(a->nickname)) << '\n'
      << "  device: " << Shown(a->deviceId) << '\n'
      << "  coins: " << a->coins << "  cash: " << Yuan(a->fen) << " yuan\n"
      << "  level: " << a->level << "  strength: " << a->strength << "  tier: " << a->playerLayer << '\n'
      << "  invited by: " << (a->invitedBy ? std::to_string(a->invitedBy) : "-")
      << "  banned: " << (a->banned ? "yes" : "no") << "  created: " << When(a->createdAt) << " UTC\n";
  // The ledger must add up to the balances; say so when it does not.
  for (Currency c : {Currency::Coin, Currency::Fen}) {
    // A balance changed without a matching ledger entry shows up here. The mismatch is only
    // printed; the command still returns 0.
    const std::int64_t sum = storage.LedgerSum(id, c);
    const std::int64_t balance = c == Currency::Coin ? a->coins : a->fen;
    if (sum != balance) out << "  LEDGER MISMATCH: " << to_string(c) << " ledger " << sum << " balance " << balance << '\n';
  }
  out << "ledger (newest first):\n";
  for (const LedgerEntry& e : storage.Ledger(id, rows))
    out << "  #" << e.id << "  " << When(e.at) << "  " << (e.amount > 0 ? "+" : "") << Amount(e.currency, e.amount)
        << "  -> " << Amount(e.currency, e.balanceAfter) << "  " << e.reason << (e.ref.empty() ? "" : " (" + e.ref + ")")
        << '\n';
  out << "withdrawals (newest first):\n";
  // The withdrawals are read through a StorageTx, hence the transaction. Its result is ignored, as
  // NotFound is returned on purpose and does not mean a missing player.
  storage.Transact([&](StorageTx& tx) {
    for (const Withdrawal& w : tx.Withdrawals(id, 0, rows))
      out << "  #" << w.id << "  " << When(w.createdAt) << "  type " << w.withDrawType << " offer " << w.offerId << "  "
          << Yuan(w.money) << " yuan  " << to_string(w.status) << (w.payoutRef.empty() ? "" : "  " + w.payoutRef)
          << '\n';
    return ServerError::NotFound;  // read only: nothing to commit
  });
  return 0;
}

int Admin::Grant(Storage& storage, std::int64_t id, Currency currency, std::int64_t amount, std::string_view note,
                 std::int64_t now, std::ostream& out) {
  if (amount == 0) {
    out << "nothing to grant\n";
    return 2;
  }
  bool posted = false;
  const ServerError result = storage.Transact([&](StorageTx& tx) {
    // Looking the player up first lets a false from Post be read as a balance limit, not as an
    // unknown id.
    if (!tx.LoadAccount(id)) return ServerError::NotFound;
    posted = tx.Post(id, currency, amount, "admin grant", note, now);
    return posted ? ServerError::None : ServerError::Declined;
  });
  if (result == ServerError::NotFound) {
    out << "no player " << id << '\n';
    return 1;
  }
  if (result == ServerError::Declined) {
    // Post gives no reason, so the sign of the amount picks the message: a deduction can only hit
    // the lower limit, a credit the upper one.
    out << (amount < 0 ? "refused: the balance would go below zero\n"
                       : "refused: the balance would go beyond the largest amount\n");
    return 1;
  }
  // The function above returns only None, NotFound or Declined, so any other result comes from the
  // transaction itself.
  if (result != ServerError::None) {
    out << "failed: " << to_string(result) << '\n';
    return 1;
  }
  // Read again after the transaction, so the balance shown is the stored one and may include later
  // changes.
  std::optional<Account> a = storage.FindAccount(id);
  out << "granted " << Amount(currency, amount) << " to player " << id << "; balance now "
      << Amount(currency, currency == Currency::Coin ? a->coins : a->fen) << '\n';
  return 0;
}

int Admin::SetBanned(Storage& storage, std::int64_t id, bool banned, std::ostream& out) {
  if (!storage.SetBanned(id, banned)) {
    out << "no player " << id << '\n';
    return 1;
  }
  out << "player " << id << (banned ? " is blocked\n" : " is unblocked\n");
  return 0;
}

}  // namespace iq_server

#pragma once
// The operator's commands (`idiom-quiz-server admin ...`): list players, show one with balances,
// ledger and withdrawals, grant coins or cash, block and unblock. Each prints to `out` and returns
// the program's exit code. Secrets and their hashes are never printed.

#include <cstdint>
#include <ostream>
#include <string_view>

#include "server/Storage.h"

namespace iq_server {

struct Admin {
  static int ListPlayers(Storage& storage, int limit, std::ostream& out);
  static int ShowPlayer(Storage& storage, std::int64_t id, int rows, std::ostream& out);
  // Credits `amount` (a negative amount takes back, never below zero) with a ledger row.
  static int Grant(Storage& storage, std::int64_t id, Currency currency, std::int64_t amount, std::string_view note,
                   std::int64_t now, std::ostream& out);
  static int SetBanned(Storage& storage, std::int64_t id, bool banned, std::ostream& out);
};

}  // namespace iq_server

/*
 * Builds the shared refusals, fits amounts to the wire and to messages, and posts reward lists to
 * the player's ledger.
 */
#include "server/economy/ServiceSupport.h"

#include <algorithm>
#include <limits>

#include "platform/base/Log.h"

namespace iq_server {

CommandReply BadRequest(std::string_view why) { return CommandReply::Refuse(ServerError::BadBody, std::string(why)); }

CommandReply UnknownPlayer() { return CommandReply::Refuse(ServerError::UnknownSecret, "请重新登录"); }

CommandReply StorageFailed() { return CommandReply::Refuse(ServerError::Storage, {}); }

int WireInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

std::string Yuan(std::int64_t fen) {
  // The sign is kept apart because -30 / 100 is 0 and would lose it. The last two digits are
  // written one by one so that 105 becomes "1.05" and not "1.5".
  std::string sign = fen < 0 ? "-" : "";
  std::int64_t v = fen < 0 ? -fen : fen;
  std::string out = platform::Cat(sign, v / 100);
  std::int64_t cents = v % 100;
  if (cents != 0) out += cents % 10 == 0 ? platform::Cat(".", cents / 10) : platform::Cat(".", cents / 10, cents % 10);
  return out;
}

int ItemType(Currency currency) { return currency == Currency::Coin ? 1 : 3; }

std::vector<Rewards> ToWire(const RewardList& rewards) {
  std::vector<Rewards> out;
  for (const RewardItem& r : rewards) out.push_back(Rewards{ItemType(r.currency), WireInt(r.num)});
  return out;
}

bool Credit(StorageTx& tx, const CommandContext& ctx, const RewardList& rewards, std::string_view reason,
            std::string_view ref) {
  for (const RewardItem& r : rewards) {
    // Negative entries are skipped too, so a reward list cannot take anything from the player.
    if (r.num <= 0) continue;
    // Stops at the first refusal with earlier entries already posted, so a caller must answer
    // false with a failure and not carry on.
    if (!tx.Post(ctx.accountId, r.currency, r.num, reason, ref, ctx.now)) return false;
  }
  return true;
}

bool HasWeChat(const Account& account) { return !account.wechatId.empty(); }

}  // namespace iq_server

#pragma once
// Small pieces every economy service uses: reading the request record, writing the reply record,
// crediting a reward list through the ledger, and the player checks shared by the payouts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/records/Rewards.h"
#include "platform/base/Json.h"
#include "server/Commands.h"
#include "server/economy/EconomyConfig.h"

namespace iq_server {

// Reads the command's request record leniently (missing members keep their defaults, as the
// client writes them); false when the body is not a JSON object. An empty body is all defaults.
template <class T>
bool ReadRequest(const CommandContext& ctx, T& out) {
  if (ctx.body.empty()) return true;
  return platform::Json::Read(ctx.body, out).ok();
}

// A request that cannot be a command's record.
CommandReply BadRequest(std::string_view why);
// The reply for a player whose account went missing under an authenticated request.
CommandReply UnknownPlayer();
// The reply when a storage write failed; the transaction rolls back.
CommandReply StorageFailed();

template <class T>
CommandReply Reply(const T& record) {
  return CommandReply::Data(platform::Json::Write(record));
}

// Clamps an amount into the 32-bit int the wire carries.
int WireInt(std::int64_t value);
// Fen as yuan for messages, without trailing zeros: 30 -> "0.3", 150 -> "1.5", 200 -> "2".
std::string Yuan(std::int64_t fen);
// EItemType number of a currency: Coin 1, Bogus (fen) 3.
int ItemType(Currency currency);
std::vector<Rewards> ToWire(const RewardList& rewards);

// Credits every entry (zero entries are skipped); false, with the transaction failed, when
// storage refused one.
bool Credit(StorageTx& tx, const CommandContext& ctx, const RewardList& rewards, std::string_view reason,
            std::string_view ref);

// A player who can receive a payout: one with a WeChat account bound.
bool HasWeChat(const Account& account);

}  // namespace iq_server

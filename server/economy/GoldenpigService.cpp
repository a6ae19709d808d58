/*
 * Pays a cash amount chosen by the player's tier, at most once a day, after enough levels were
 * settled that day. GoldenpigConfig only reports the state; GoldenpigWithdraw checks the amount,
 * the level count and the daily mark itself, hands a withdrawal to Payouts and sets the mark last.
 */
#include "server/economy/GoldenpigService.h"

#include <algorithm>

#include "protocol/records/Net_CB_GoldenpigConfig.h"
#include "platform/base/Log.h"
#include "server/economy/EconomyNames.h"
#include "server/economy/PlayerStats.h"
#include "server/economy/ServiceSupport.h"

namespace iq_server {

CommandReply GoldenpigService::GoldenpigConfig(CommandContext& ctx) const {
  std::optional<Account> account = ctx.tx.LoadAccount(ctx.accountId);
  if (!account) return UnknownPlayer();
  PlayerStats stats(ctx.tx, ctx);
  const GoldenpigRules& pig = _config->goldenpig;
  Net_CB_GoldenpigConfig reply;
  reply.money = WireInt(pig.money[TierOf(account->playerLayer)]);
  reply.storeMoney = WireInt(pig.storeMoney);
  reply.coupon = WireInt(pig.coupon);
  reply.storeCoupon = WireInt(pig.storeCoupon);
  reply.hasWithdraw = stats.Today(counter::kPigTaken) > 0 ? 1 : 0;
  reply.needLeve = std::max(0, pig.levelsToday - stats.LevelsToday());
  return Reply(reply);
}

CommandReply GoldenpigService::GoldenpigWithdraw(CommandContext& ctx) const {
  std::optional<Account> account = ctx.tx.LoadAccount(ctx.accountId);
  if (!account) return UnknownPlayer();
  PlayerStats stats(ctx.tx, ctx);
  std::int64_t money = _config->goldenpig.money[TierOf(account->playerLayer)];
  if (money <= 0) return CommandReply::Refuse(ServerError::WithdrawRefused, "请明日再来领取");
  // With a target of 10 and 7 levels settled, 3 are missing; zero or less means the target is met.
  int missing = _config->goldenpig.levelsToday - stats.LevelsToday();
  if (missing > 0)
    return CommandReply::Refuse(ServerError::WithdrawCheck, platform::Cat("还差", missing, "关领取奖励"));
  if (stats.Today(counter::kPigTaken) > 0) return CommandReply::Refuse(ServerError::WithdrawRefused, "今日已领取");
  if (_config->withdraw.requireWeChat && !HasWeChat(*account)) {
    return CommandReply::Refuse(ServerError::WithdrawCheck, "请先登录微信再提现");
  }

  Withdrawal w;
  w.withDrawType = kGoldenpigPayoutKind;
  // The day key as slot ties the row to the day, so the unique slot in storage stops a second
  // payout even when two requests both read the daily mark as unset.
  w.slot = ctx.dayKey;
  w.money = money;
  if (std::optional<CommandReply> refused = _payouts.Execute(ctx.tx, ctx, *account, w)) return *refused;
  if (!stats.AddToday(counter::kPigTaken, 1)) return StorageFailed();
  return CommandReply::Data({});
}

}  // namespace iq_server

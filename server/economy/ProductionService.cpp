/*
 * Turns the hours in which a player is seen into fen and pays the collected balance out. Settle
 * moves the income of the last seen hour into the balance and marks the current hour; the config,
 * withdrawal and growth-video paths run it first, so what they read next already holds that
 * income. Expected prices an hour both for the deposit and for the forecast. A withdrawal pays the
 * whole balance and then empties it, and the two listings read the production payouts back.
 */
#include "server/economy/ProductionService.h"

#include <algorithm>

#include "protocol/records/Net_CB_MemberPayslip.h"
#include "protocol/records/Net_CB_ProduceConfig.h"
#include "protocol/records/Net_CB_WithDrawHis.h"
#include "protocol/records/Net_CB_WithDrawTipsData.h"
#include "platform/base/Log.h"
#include "server/economy/EconomyNames.h"
#include "server/economy/ServiceSupport.h"

namespace iq_server {

int ProductionService::FriendsCounted(const PlayerStats& stats) const {
  return static_cast<int>(std::min<std::int64_t>(stats.Get(counter::kFriends), _config->production.maxFriendsCounted));
}

std::int64_t ProductionService::Expected(const PlayerStats& stats, const Account& account, std::int64_t hour) const {
  const ProductionRules& p = _config->production;
  // Multiplying before dividing drops fractions only once: a base of 90 fen with 3 friends at 5
  // percent gives 90 * 115 / 100 = 103. Two growth videos at 20 fen then make it 143, as the
  // friends' percentage does not apply to them. Tier and friends are taken as they are now, even
  // for a past hour.
  std::int64_t base = p.fenPerHour[TierOf(account.playerLayer)];
  std::int64_t grown = base * (100 + static_cast<std::int64_t>(p.percentPerFriend) * FriendsCounted(stats)) / 100;
  return grown + p.fenPerGrowVideo * stats.Get(counter::kProduceGrow, HourPeriod(hour));
}

bool ProductionService::Settle(PlayerStats& stats, const Account& account) const {
  // With 500 stored and hour 503 running, hour 500 is paid once, 501 and 502 pay nothing, and 503
  // becomes the next hour to pay. A counter whose `at` is 0 counts as unset, so the first call
  // only stores the hour.
  std::int64_t hour = HourNumber(stats.Context().now);
  Counter last = stats.GetFull(counter::kProduceHour);
  if (last.at != 0 && last.value >= hour) return true;
  // Only the hour the player was last seen in produced; hours away produce nothing.
  if (last.at != 0) {
    std::int64_t income = Expected(stats, account, last.value);
    // A withdrawal resets the balance but not the total, so both must receive the same income
    // here.
    if (!stats.Add(counter::kProduceMoney, {}, income) || !stats.Add(counter::kProduceTotal, {}, income)) {
      return false;
    }
  }
  return stats.Set(counter::kProduceHour, {}, hour);
}

bool ProductionService::CountGrowVideo(PlayerStats& stats, const Account& account) const {
  // Settling marks the current hour as the one to pay later. Without it, a video in an hour with
  // no other production request would be counted under an hour that is never deposited.
  if (!Settle(stats, account)) return false;
  std::string period = HourPeriod(HourNumber(stats.Context().now));
  // A video over the hourly limit adds nothing but is still a success; false is kept for failed
  // storage.
  if (stats.Get(counter::kProduceGrow, period) >= _config->production.growVideosPerHour) return true;
  return stats.Add(counter::kProduceGrow, period, 1);
}

CommandReply ProductionService::ProduceConfig(CommandContext& ctx) const {
  std::optional<Account> account = ctx.tx.LoadAccount(ctx.accountId);
  if (!account) return UnknownPlayer();
  PlayerStats stats(ctx.tx, ctx);
  if (!Settle(stats, *account)) return StorageFailed();
  std::int64_t hour = HourNumber(ctx.now);
  Net_CB_ProduceConfig reply;
  reply.totalNum = WireInt(stats.Get(counter::kProduceTotal));
  reply.money = WireInt(stats.Get(counter::kProduceMoney));
  reply.inviteNum = FriendsCounted(stats);
  reply.expectMoney = Expected(stats, *account, hour);
  reply.viewLimit = std::max<std::int64_t>(
      0, _config->production.growVideosPerHour - stats.Get(counter::kProduceGrow, HourPeriod(hour)));
  // Seconds until the next hour: at 7300 in hour 2 this is 3600 - 100 = 3500, and exactly on the
  // hour it is 3600.
  reply.time = 3600 - (ctx.now - hour * 3600);
  return Reply(reply);
}

CommandReply ProductionService::ProduceWithDraw(CommandContext& ctx) const {
  std::optional<Account> account = ctx.tx.LoadAccount(ctx.accountId);
  if (!account) return UnknownPlayer();
  PlayerStats stats(ctx.tx, ctx);
  if (!Settle(stats, *account)) return StorageFailed();
  std::int64_t money = stats.Get(counter::kProduceMoney);
  const std::int64_t min = _config->production.minWithdraw;
  if (money < min) {
    return CommandReply::Refuse(ServerError::WithdrawCheck,
                                platform::Cat("满足", Yuan(min), "元才可以提现哦，请继续努力吧"));
  }
  if (_config->withdraw.requireWeChat && !HasWeChat(*account)) {
    return CommandReply::Refuse(ServerError::WithdrawCheck, "请先登录微信再提现");
  }
  std::string counterName = WithdrawCounter(kProducePayoutKind, 0);
  std::int64_t today = stats.Today(counterName);
  Withdrawal w;
  w.withDrawType = kProducePayoutKind;
  // The second payout of day 20261223 gets the slot "20261223#2".
  w.slot = platform::Cat(ctx.dayKey, "#", today + 1);
  w.money = money;
  if (std::optional<CommandReply> refused = _payouts.Execute(ctx.tx, ctx, *account, w)) return *refused;
  // Runs only after the payout was accepted, so a refusal leaves the balance untouched. Zero is
  // exact because the payout took the full amount read after settling.
  if (!stats.Set(counter::kProduceMoney, {}, 0) || !stats.AddToday(counterName, 1)) return StorageFailed();

  Net_CB_WithDrawTipsData reply;
  reply.money = WireInt(money);
  reply.notifyMessage = w.status == WithdrawalStatus::Paid ? "提现成功" : "提现申请已提交，请等待到账";
  return Reply(reply);
}

CommandReply ProductionService::ProduceWithDrawHis(CommandContext& ctx) const {
  Net_CB_WithDrawHis reply;
  reply.withDraws.emplace();
  for (const Withdrawal& w : ctx.tx.Withdrawals(ctx.accountId, kProducePayoutKind, _config->payslips.count)) {
    reply.withDraws->push_back(WithDrawHis{WireInt(w.id), WireInt(w.money), w.createdAt * 1000, WireStatus(w.status)});
  }
  return Reply(reply);
}

CommandReply ProductionService::ProducePayslip(CommandContext& ctx) const {
  std::optional<Account> account = ctx.tx.LoadAccount(ctx.accountId);
  if (!account) return UnknownPlayer();
  Net_CB_MemberPayslip reply;
  reply.withDraws.emplace();
  for (const Withdrawal& w : ctx.tx.Withdrawals(ctx.accountId, kProducePayoutKind, _config->payslips.count)) {
    reply.withDraws->push_back(Payslip{account->nickname, WireInt(w.money), w.createdAt * 1000, WireStatus(w.status)});
  }
  return Reply(reply);
}

}  // namespace iq_server

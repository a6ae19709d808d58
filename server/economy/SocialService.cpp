/*
 * Answers the social screens from recent payouts and from the invitation links between accounts.
 * The ranking sums production payouts per account, sorts the sums and cuts the list, while the
 * barrage shows single payouts of every kind as they come. Both turn their rows into wire records
 * through RankOf, which looks up the name of the player behind each one.
 */
#include "server/economy/SocialService.h"

#include <algorithm>
#include <map>

#include "protocol/records/Net_CB_Barrage.h"
#include "protocol/records/Net_CB_InviteConfig.h"
#include "protocol/records/Net_CB_ProduceRanking.h"
#include "platform/base/Log.h"
#include "server/economy/EconomyNames.h"
#include "server/economy/Payouts.h"
#include "server/economy/PlayerStats.h"
#include "server/economy/ServiceSupport.h"

namespace iq_server {

namespace {

// Payouts looked at for a ranking or a barrage; older ones have scrolled out of both.
constexpr int kRecentScan = 1000;

// An account that cannot be found leaves the name and invite code at their defaults, and the row
// is still shown. Times go out in milliseconds.
WithDrawRank RankOf(StorageTx& tx, std::int64_t accountId, std::int64_t money, std::int64_t at) {
  WithDrawRank r;
  if (std::optional<Account> a = tx.PeekAccount(accountId)) {
    r.nickName = a->nickname;
    r.inviteCode = a->inviteCode;
  }
  r.withDrawNum = WireInt(money);
  r.withDrawTime = at * 1000;
  r.status = WireStatus(WithdrawalStatus::Paid);
  return r;
}

}  // namespace

CommandReply SocialService::ProduceRanking(CommandContext& ctx) const {
  struct Total {
    std::int64_t money = 0;
    std::int64_t last = 0;
  };
  std::map<std::int64_t, Total> totals;
  for (const Withdrawal& w : ctx.tx.RecentWithdrawals(kRecentScan)) {
    // The window is the last 86400 seconds and not the calendar day, so at 01:00 a payout made at
    // 02:00 the day before still counts.
    if (w.withDrawType != kProducePayoutKind || w.createdAt < ctx.now - 86400) continue;
    Total& t = totals[w.accountId];
    t.money += w.money;
    t.last = std::max(t.last, w.createdAt);
  }
  std::vector<std::pair<std::int64_t, Total>> order(totals.begin(), totals.end());
  // Most paid first; equal sums by who reached them first.
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    // The latest payout stands for the moment a sum was reached: of two players at 500 fen, the
    // one whose last payout is older ranks higher.
    return a.second.money != b.second.money ? a.second.money > b.second.money : a.second.last < b.second.last;
  });
  if (order.size() > static_cast<size_t>(_config->ranking.count))
    order.resize(static_cast<size_t>(_config->ranking.count));

  Net_CB_ProduceRanking reply;
  reply.withDraws.emplace();
  const std::vector<double>& bonus = _config->ranking.bonusPercentByPlace;
  for (size_t place = 0; place < order.size(); ++place) {
    WithDrawRank r = RankOf(ctx.tx, order[place].first, order[place].second.money, order[place].second.last);
    // Places count from 0. With bonuses of 10 and 5 percent configured, the first two rows get
    // those and the third and later rows get otherBonusPercent.
    r.rate = static_cast<float>(place < bonus.size() ? bonus[place] : _config->ranking.otherBonusPercent);
    reply.withDraws->push_back(std::move(r));
  }
  return Reply(reply);
}

CommandReply SocialService::ProduceLastHour(CommandContext& ctx) const {
  Net_CB_Barrage reply;
  reply.withDraws.emplace();
  for (const Withdrawal& w : ctx.tx.RecentWithdrawals(kRecentScan)) {
    if (reply.withDraws->size() >= static_cast<size_t>(_config->barrage.count)) break;
    // Stopping here instead of skipping relies on the payouts coming newest first. The window is
    // the configured number of seconds, whatever the method name says.
    if (w.createdAt < ctx.now - _config->barrage.windowSeconds) break;
    reply.withDraws->push_back(RankOf(ctx.tx, w.accountId, w.money, w.createdAt));
  }
  return Reply(reply);
}

CommandReply SocialService::InviteConfig(CommandContext& ctx) const {
  std::optional<Account> account = ctx.tx.LoadAccount(ctx.accountId);
  if (!account) return UnknownPlayer();
  Net_CB_InviteConfig reply;
  if (account->invitedBy != 0) {
    // An inviter whose account cannot be found leaves parentUser unset, just as having no inviter
    // does.
    if (std::optional<Account> parent = ctx.tx.PeekAccount(account->invitedBy)) {
      reply.parentUser = PlayUser{parent->nickname, parent->headImage, parent->inviteCode};
    }
  }
  // The full number of invited friends, without the cap that production income puts on it.
  reply.friendNum = WireInt(PlayerStats(ctx.tx, ctx).Get(counter::kFriends));
  return Reply(reply);
}

}  // namespace iq_server

/*
 * Shows and pays the rewards of activities whose limits and reward cycle come from the
 * configuration, found by the request's mid. The claims ever and the claims of today share one
 * counter name and differ only in the period. GamecoreConfig reads both counts and changes
 * nothing; GamecoreAccept checks them against the rule, credits the reward and then moves both on.
 * Both methods pick the reward from the count of past claims, so the one shown is the one the next
 * claim pays.
 */
#include "server/economy/GamecoreService.h"

#include <algorithm>

#include "protocol/records/Net_CB_GamecoreConfig.h"
#include "protocol/records/Net_CB_Reward.h"
#include "protocol/records/Net_GamecoreAccept.h"
#include "protocol/records/Net_GamecoreConfig.h"
#include "platform/base/Log.h"
#include "server/economy/ServiceSupport.h"

namespace iq_server {

namespace {

// `claims` is the number already made: with a cycle of 3 entries, 4 claims give 4 % 3 = 1, the
// second entry. The cycle must not be empty, as its size is the divisor.
const RewardList& NextRewards(const GamecoreRule& rule, std::int64_t claims) {
  return rule.cycle[static_cast<size_t>(claims % static_cast<std::int64_t>(rule.cycle.size()))];
}

CommandReply NotNow(std::string message) { return CommandReply::Refuse(ServerError::NeedsAd, std::move(message)); }

}  // namespace

std::int64_t GamecoreService::Claims(const PlayerStats& stats, int mid) { return stats.Get(GamecoreCounter(mid)); }

CommandReply GamecoreService::GamecoreConfig(CommandContext& ctx) const {
  Net_GamecoreConfig request;
  if (!ReadRequest(ctx, request)) return BadRequest("the body is not a GamecoreConfig record");
  Net_CB_GamecoreConfig reply;
  reply.rewards.emplace();
  auto it = _config->gamecore.find(request.mid);
  // An activity without a configuration reads as one with nothing to claim.
  if (it != _config->gamecore.end()) {
    const GamecoreRule& rule = it->second;
    PlayerStats stats(ctx.tx, ctx);
    std::int64_t claims = Claims(stats, request.mid);
    std::int64_t today = stats.Today(GamecoreCounter(request.mid));
    reply.progress = WireInt(claims);
    reply.dayProgress = WireInt(today);
    // With dailyLimit 3 and 1 claim today, 2 are left; totalLimit 5 with 4 claims ever cuts that
    // to 1. The floor at 0 covers a limit below the count already reached.
    std::int64_t dayLeft = std::max<std::int64_t>(0, rule.dailyLimit - today);
    if (rule.totalLimit >= 0) dayLeft = std::min(dayLeft, std::max<std::int64_t>(0, rule.totalLimit - claims));
    reply.dayAcceptTimes = WireInt(dayLeft);
    // An unlimited activity always has one more claim than it has had.
    reply.acceptTimes = WireInt(rule.totalLimit >= 0 ? rule.totalLimit : claims + std::max<std::int64_t>(dayLeft, 1));
    reply.intervalTime = rule.intervalSeconds;
    reply.rewards = ToWire(NextRewards(rule, claims));
  }
  return Reply(reply);
}

CommandReply GamecoreService::GamecoreAccept(CommandContext& ctx) const {
  Net_GamecoreAccept request;
  if (!ReadRequest(ctx, request)) return BadRequest("the body is not a GamecoreAccept record");
  auto it = _config->gamecore.find(request.mid);
  if (it == _config->gamecore.end()) return NotNow("活动暂未开放");
  const GamecoreRule& rule = it->second;

  PlayerStats stats(ctx.tx, ctx);
  std::string name = GamecoreCounter(request.mid);
  Counter ever = stats.GetFull(name);
  if (rule.totalLimit >= 0 && ever.value >= rule.totalLimit) return NotNow("奖励已经领取过了");
  if (stats.Today(name) >= rule.dailyLimit) return NotNow("次数已经用完，请明日再来");
  // A zero `at` means no claim yet, so the first one does not wait. After a claim at 1000 with a
  // gap of 60, the next is refused until 1060.
  if (ever.at != 0 && ctx.now < ever.at + rule.intervalSeconds) {
    return NotNow(platform::Cat("请在", ever.at + rule.intervalSeconds - ctx.now, "秒后再进行领取"));
  }
  if (stats.LoginDays() < rule.needLoginDays) {
    return NotNow(platform::Cat("签到天数不足，还差", rule.needLoginDays - stats.LoginDays(), "天"));
  }
  if (stats.AdsToday() < rule.needAdsToday) {
    return NotNow(platform::Cat("还需观看", rule.needAdsToday - stats.AdsToday(), "次视频"));
  }

  const RewardList& rewards = NextRewards(rule, ever.value);
  if (!Credit(ctx.tx, ctx, rewards, "gamecore", platform::Cat("gamecore ", request.mid))) return UnknownPlayer();
  // The empty period holds the count ever, and the time of this write starts the next gap.
  if (!stats.Set(name, {}, ever.value + 1) || !stats.AddToday(name, 1)) return StorageFailed();

  Net_CB_GamecoreAccept reply;
  reply.rewards = ToWire(rewards);
  return Reply(reply);
}

}  // namespace iq_server

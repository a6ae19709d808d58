/*
 * Shows and pays red packets of configured kinds. Each kind has two counters: today's claims,
 * which reset with the day key, and the time of the last claim, which carries over midnight.
 * VideoRedConfig derives the claims left from the first, and VideoRedGet checks both before it
 * credits the reward and then updates both.
 */
#include "server/economy/VideoRedService.h"

#include <algorithm>

#include "protocol/records/Net_CB_VideoRed.h"
#include "protocol/records/Net_CB_VideoRedGet.h"
#include "protocol/records/Net_Rq_VideoRed.h"
#include "protocol/records/Net_Rq_VideoRedGet.h"
#include "platform/base/Log.h"
#include "server/economy/PlayerStats.h"
#include "server/economy/ServiceSupport.h"

namespace iq_server {

namespace {
// The two values accepted in the request's isView; anything else, including a missing member left
// at another default, is refused.
constexpr int kWatched = 1;
constexpr int kNotWatched = 2;
}  // namespace

CommandReply VideoRedService::VideoRedConfig(CommandContext& ctx) const {
  Net_Rq_VideoRed request;
  if (!ReadRequest(ctx, request)) return BadRequest("the body is not a VideoRedConfig record");
  Net_CB_VideoRed reply;
  auto it = _config->videoRed.find(request.type);
  // A kind without a configuration is reported as used up for today.
  if (it != _config->videoRed.end()) {
    const VideoRedKind& k = it->second;
    PlayerStats stats(ctx.tx, ctx);
    reply.intervalTime = k.intervalSeconds;
    reply.videoRedSize = k.dailyLimit;
    // Lowering the configured limit during the day can leave more claims than it allows, so the
    // rest is held at 0.
    reply.videoRedLimit = WireInt(std::max<std::int64_t>(0, k.dailyLimit - stats.Today(VideoRedCounter(request.type))));
    reply.mostCoupon = WireInt(k.adCoins);
    reply.mostBougs = WireInt(k.adFen);
    reply.coupon = WireInt(k.plainCoins);
    reply.bougs = WireInt(k.plainFen);
  }
  return Reply(reply);
}

CommandReply VideoRedService::VideoRedGet(CommandContext& ctx) const {
  Net_Rq_VideoRedGet request;
  if (!ReadRequest(ctx, request)) return BadRequest("the body is not a VideoRedGet record");
  if (request.isView != kWatched && request.isView != kNotWatched) return BadRequest("isView must be 1 or 2");
  auto it = _config->videoRed.find(request.type);
  if (it == _config->videoRed.end()) return CommandReply::Refuse(ServerError::NeedsAd, "该红包暂未开放");
  const VideoRedKind& k = it->second;

  PlayerStats stats(ctx.tx, ctx);
  std::string claims = VideoRedCounter(request.type);
  if (stats.Today(claims) >= k.dailyLimit) {
    return CommandReply::Refuse(ServerError::NeedsAd, "今日次数已用完，请明日再来领取");
  }
  std::string lastName = VideoRedLastCounter(request.type);
  Counter last = stats.GetFull(lastName);
  // With an interval of 60 and a last claim at 1000, a claim at 1059 is refused and one at 1060
  // passes. Without the test of `at`, an unset counter would be read as a claim at its stored
  // value.
  if (last.at != 0 && ctx.now < last.value + k.intervalSeconds) {
    return CommandReply::Refuse(ServerError::NeedsAd, "冷却中，请稍等");
  }

  // The ad report may reach us after the claim it unlocked, so the claim's own flag decides.
  bool watched = request.isView == kWatched;
  // A zero amount is not posted to the ledger but still appears in the reply's reward list.
  RewardList rewards{RewardItem{Currency::Coin, watched ? k.adCoins : k.plainCoins},
                     RewardItem{Currency::Fen, watched ? k.adFen : k.plainFen}};
  if (!Credit(ctx.tx, ctx, rewards, "video red", platform::Cat("video red ", request.type))) return UnknownPlayer();
  // Both counters must move with the credit: the first enforces the daily limit, the second the
  // cool-down.
  if (!stats.AddToday(claims, 1) || !stats.Set(lastName, {}, ctx.now)) return StorageFailed();

  Net_CB_VideoRedGet reply;
  reply.rewards = ToWire(rewards);
  return Reply(reply);
}

}  // namespace iq_server

#include "server/economy/ClockinService.h"

#include "protocol/records/Net_CB_ClockinConfig.h"
#include "platform/base/Log.h"
#include "server/economy/PlayerStats.h"
#include "server/economy/ServiceSupport.h"

namespace iq_server {

namespace {
constexpr int kClockedIn = 1;
constexpr int kNotYet = 2;
}  // namespace

CommandReply ClockinService::ClockinConfig(CommandContext& ctx) const {
  PlayerStats stats(ctx.tx, ctx);
  Net_CB_ClockinConfig reply;
  // Before today's clock-in the game shows one day less than this, so `day` is the streak the
  // player has after clocking in today.
  reply.day = stats.NextClockinStreak();
  reply.needViewAd = _config->withdraw.clockinNeedViewAd;
  reply.hasClock = stats.ClockedInToday() ? kClockedIn : kNotYet;
  reply.hasViewAd = stats.AdsToday();
  return Reply(reply);
}

CommandReply ClockinService::Clockin(CommandContext& ctx) const {
  PlayerStats stats(ctx.tx, ctx);
  if (stats.ClockedInToday()) return CommandReply::Refuse(ServerError::NeedsAd, "请勿重复打卡");
  int need = _config->withdraw.clockinNeedViewAd - stats.AdsToday();
  if (need > 0) return CommandReply::Refuse(ServerError::NeedsAd, platform::Cat("再观看", need, "次视频即可打卡"));
  if (!stats.Set(counter::kClockinStreak, {}, stats.NextClockinStreak()) ||
      !stats.Set(counter::kClockinLast, {}, DayNumber(ctx.dayKey))) {
    return StorageFailed();
  }
  return CommandReply::Data({});
}

}  // namespace iq_server

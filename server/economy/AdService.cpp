#include "server/economy/AdService.h"

#include "protocol/records/Net_ViewAD.h"
#include "platform/base/Log.h"
#include "server/economy/PlayerStats.h"
#include "server/economy/ServiceSupport.h"

namespace iq_server {

namespace {
constexpr size_t kMaxSite = 64;
// The ad site of the production page's growth video.
constexpr std::string_view kProductionGrowSite = "ProductionGrow";
}  // namespace

CommandReply AdService::WatchAd(CommandContext& ctx) const {
  Net_ViewAD request;
  if (!ReadRequest(ctx, request)) return BadRequest("the body is not a WatchAd record");
  if (request.adid.size() > kMaxSite) return BadRequest("adid is too long");
  PlayerStats stats(ctx.tx, ctx);
  // Reports beyond what the rules count are accepted and ignored: the game sends them without
  // waiting for an answer, and a refusal would only show the player a message.
  if (stats.AdsToday() >= _config->ads.dailyLimit) return CommandReply::Data({});
  Counter last = stats.GetFull(counter::kAdLast);
  if (last.at != 0 && ctx.now - last.value < _config->ads.minSecondsBetween) return CommandReply::Data({});

  if (!stats.AddToday(counter::kAds, 1) || !stats.Set(counter::kAdLast, {}, ctx.now)) return StorageFailed();
  if (_config->ads.moneyPoolRevenue > 0 && !stats.Add(counter::kMoneyPool, {}, _config->ads.moneyPoolRevenue)) {
    return StorageFailed();
  }
  if (request.adid == kProductionGrowSite) {
    std::optional<Account> account = ctx.tx.LoadAccount(ctx.accountId);
    if (!account) return UnknownPlayer();
    if (!_production.CountGrowVideo(stats, *account)) return StorageFailed();
  }
  return CommandReply::Data({});
}

CommandReply AdService::DownloadAd(CommandContext& ctx) const {
  Net_ViewAD request;
  if (!ReadRequest(ctx, request)) return BadRequest("the body is not a DownloadAd record");
  PlayerStats stats(ctx.tx, ctx);
  if (!stats.AddToday(counter::kAdClicks, 1)) return StorageFailed();
  return CommandReply::Data({});
}

}  // namespace iq_server

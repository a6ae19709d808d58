#include "server/economy/LevelService.h"

#include <charconv>

#include "protocol/records/Net_CB_Reward.h"
#include "protocol/records/Net_Rq_Upgrad.h"
#include "protocol/records/Net_Rq_UpgradeDouble.h"
#include "platform/base/Log.h"
#include "server/economy/PlayerStats.h"
#include "server/economy/ServiceSupport.h"

namespace iq_server {

namespace {

// The settlement id an Upgrade carries in its sessId: the same for every resend of one
// question's settlement. 0 when there is none (older clients), which settles every time.
std::int64_t SettleId(const std::string& text) {
  std::int64_t id = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  return ec == std::errc() && end == text.data() + text.size() && id > 0 ? id : 0;
}

}  // namespace

RewardItem LevelService::LevelReward(int level, bool right, size_t tier) const {
  const std::vector<LevelBand>& bands = right ? _config->levels.right : _config->levels.wrong;
  const LevelBand* band = &bands.front();
  for (const LevelBand& b : bands) {
    if (b.fromLevel <= level) band = &b;
  }
  return RewardItem{band->currency, band->amount[tier]};
}

CommandReply LevelService::Upgrade(CommandContext& ctx) const {
  Net_Rq_Upgrad request;
  if (!ReadRequest(ctx, request)) return BadRequest("the body is not an Upgrade record");
  std::optional<Account> account = ctx.tx.LoadAccount(ctx.accountId);
  if (!account) return UnknownPlayer();

  PlayerStats stats(ctx.tx, ctx);
  // The game resends a settlement until it reads a reply, so a lost reply brings the same one
  // again: it gets the reward it was paid the first time, and nothing moves.
  const std::int64_t settleId = SettleId(request.sessId);
  if (settleId != 0) {
    Counter last = stats.GetFull(counter::kLevelSettleId);
    if (last.at != 0 && last.value == settleId) {
      const std::int64_t fen = stats.Get(counter::kLevelFen);
      RewardItem paid = fen > 0 ? RewardItem{Currency::Fen, fen} : RewardItem{Currency::Coin, stats.Get(counter::kLevelCoins)};
      platform::Log::Info(platform::Cat("level ", stats.Get(counter::kLevelSettled), " of player ", ctx.accountId,
                                        " settled again by a resend; paid once"));
      Net_CB_Reward reply;
      reply.rewards = ToWire({paid});
      return Reply(reply);
    }
  }

  // The game reports both answers with the same record; only the type can tell them apart.
  bool right = request.type != _config->levels.wrongAnswerType;
  int level = account->level;
  RewardItem reward = LevelReward(level, right, TierOf(account->playerLayer));
  std::string ref = platform::Cat("level ", level);
  if (!Credit(ctx.tx, ctx, {reward}, right ? "level" : "level wrong", ref)) return UnknownPlayer();

  account->level = level + 1;
  if (!ctx.tx.SaveProgress(*account) || !stats.AddToday(counter::kLevels, 1) ||
      !stats.Set(counter::kLevelSettled, {}, level) || !stats.Set(counter::kLevelSettleId, {}, settleId) ||
      !stats.Set(counter::kLevelCoins, {}, reward.currency == Currency::Coin ? reward.num : 0) ||
      !stats.Set(counter::kLevelFen, {}, reward.currency == Currency::Fen ? reward.num : 0)) {
    return StorageFailed();
  }
  Net_CB_Reward reply;
  reply.rewards = ToWire({reward});
  return Reply(reply);
}

CommandReply LevelService::UpgradeDouble(CommandContext& ctx) const {
  Net_Rq_UpgradeDouble request;
  if (!ReadRequest(ctx, request)) return BadRequest("the body is not an UpgradeDouble record");
  std::optional<Account> account = ctx.tx.LoadAccount(ctx.accountId);
  if (!account) return UnknownPlayer();

  PlayerStats stats(ctx.tx, ctx);
  Counter settled = stats.GetFull(counter::kLevelSettled);
  if (settled.at == 0) return CommandReply::Refuse(ServerError::NeedsAd, "先完成一关再来领取吧");
  // The game names the level it is on now, one past the settled one; the settled number is
  // accepted too. Anything else is an old reward.
  if (request.level != settled.value + 1 && request.level != settled.value) {
    return CommandReply::Refuse(ServerError::NeedsAd, "奖励已过期，请继续答题");
  }
  Counter doubled = stats.GetFull(counter::kLevelDoubled);
  if (doubled.at != 0 && doubled.value == settled.value) {
    return CommandReply::Refuse(ServerError::NeedsAd, "本关奖励已经翻倍领取过了");
  }

  std::int64_t levelCoins = stats.Get(counter::kLevelCoins);
  std::int64_t levelFen = stats.Get(counter::kLevelFen);
  // The game shows the doubled coins in place of the plain ones, which were paid at settlement;
  // a cash level is doubled with coins, the only kind the game credits from this reply.
  std::int64_t shown = 0;
  std::int64_t credit = 0;
  if (levelFen > 0) {
    shown = credit = _config->levels.cashLevelDoubleCoins[TierOf(account->playerLayer)];
  } else {
    shown = levelCoins * _config->levels.doubleMultiplier;
    credit = shown - levelCoins;
  }
  std::string ref = platform::Cat("level ", settled.value);
  if (!Credit(ctx.tx, ctx, {RewardItem{Currency::Coin, credit}}, "level double", ref)) return UnknownPlayer();
  if (!stats.Set(counter::kLevelDoubled, {}, settled.value)) return StorageFailed();

  Net_CB_Reward reply;
  reply.rewards = ToWire({RewardItem{Currency::Coin, shown}});
  return Reply(reply);
}

}  // namespace iq_server

/*
 * Lists the withdrawal offers with what is left of them, works out the growth bonus and carries
 * out withdrawals. Remaining serves both the lists and CheckConditions, so a player is shown the
 * same limits that a request is held to. WithDraw finds the offer, checks it, adds a bonus from
 * CurrentGrowth if the offer has one, and hands the payout to Execute. Only after that succeeds
 * does it move the offer, money-pool and growth counters, all in the command's transaction.
 */
#include "server/economy/WithdrawService.h"

#include <algorithm>
#include <cmath>

#include "protocol/records/Net_CB_LoginConfig.h"
#include "protocol/records/Net_CB_WithDrawGrowConfig.h"
#include "protocol/records/Net_CB_WithDrawList.h"
#include "protocol/records/Net_CB_WithDrawTipsData.h"
#include "protocol/records/Net_CB_WithdrawRecordConfig.h"
#include "protocol/records/Net_WithDraw.h"
#include "protocol/records/Net_WithdrawConfig.h"
#include "platform/base/Log.h"
#include "server/economy/ServiceSupport.h"
#include "protocol/EWithDrawType.h"

namespace iq_server {

namespace {

// Bounds the ad id a client may send, which is stored with the withdrawal.
constexpr size_t kMaxAdKey = 128;

// Accepts a null list, so the caller can pass on a withdrawal type that has no offers and gets the
// same null as for an unknown id.
const WithdrawOffer* FindOffer(const std::vector<WithdrawOffer>* offers, int id) {
  if (!offers) return nullptr;
  for (const WithdrawOffer& o : *offers) {
    if (o.id == id) return &o;
  }
  return nullptr;
}

// Daily offers count under the day key, others under the empty period that never resets. The view
// borrows from the context and must not outlive it.
std::string_view Period(const WithdrawOffer& offer, const CommandContext& ctx) {
  return offer.per == LimitPeriod::Day ? std::string_view(ctx.dayKey) : std::string_view();
}

CommandReply Check(std::string message) { return CommandReply::Refuse(ServerError::WithdrawCheck, std::move(message)); }

}  // namespace

// [SECTION] Offers

int WithdrawService::Remaining(const WithdrawOffer& offer, int type, const PlayerStats& stats) const {
  // Returns 0 when nothing can be withdrawn now and -1 when there is no limit. With everyLoginDays
  // at 7, login days 7 and 14 go on to the limit check, and day 8 gives 0 even if the limit is
  // unused.
  if (offer.everyLoginDays > 0 && stats.LoginDays() % offer.everyLoginDays != 0) return 0;
  if (offer.limit < 0) return -1;
  std::int64_t used = stats.Get(WithdrawCounter(type, offer.id), Period(offer, stats.Context()));
  return WireInt(std::max<std::int64_t>(0, offer.limit - used));
}

Net_CB_WithDraw WithdrawService::ToWire(const WithdrawOffer& offer, int type, const PlayerStats& stats) const {
  Net_CB_WithDraw w;
  w.id = offer.id;
  w.money = WireInt(offer.money);
  w.coupon = WireInt(offer.coupon);
  w.viewAdTimes = offer.viewAdTimes;
  w.level = offer.levelsToday;
  w.withDrawLimit = Remaining(offer, type, stats);
  w.arpu = WireInt(offer.arpu);
  w.needAd = offer.viewAdTimes;
  w.ecpm = offer.ecpm;
  return w;
}

std::vector<Net_CB_WithDraw> WithdrawService::WireList(int type, const PlayerStats& stats) const {
  std::vector<Net_CB_WithDraw> out;
  auto it = _config->withdraw.offers.find(type);
  // A type without offers gives an empty list, not an error.
  if (it == _config->withdraw.offers.end()) return out;
  for (const WithdrawOffer& offer : it->second) out.push_back(ToWire(offer, type, stats));
  return out;
}

CommandReply WithdrawService::WithDrawConfig(CommandContext& ctx) const {
  Net_WithdrawConfig request;
  if (!ReadRequest(ctx, request)) return BadRequest("the body is not a WithdrawConfig record");
  PlayerStats stats(ctx.tx, ctx);
  Net_CB_WithDrawList reply;
  reply.couponWithDraws = WireList(request.withDrawType, stats);
  // The pool is filled in only for this type, whose offers are the ones shown next to it.
  if (request.withDrawType == static_cast<int>(EWithDrawType::MoneyPool)) {
    reply.arpu = WireInt(stats.Get(counter::kMoneyPool));
  }
  return Reply(reply);
}

CommandReply WithdrawService::LoginWithDrawConfig(CommandContext& ctx) const {
  PlayerStats stats(ctx.tx, ctx);
  Net_CB_LoginConfig reply;
  reply.day = stats.LoginDays();
  reply.viewAds = stats.AdsToday();
  reply.withDraws = WireList(static_cast<int>(EWithDrawType::LoginWithDraw), stats);
  return Reply(reply);
}

// [SECTION] Growth

Growth WithdrawService::CurrentGrowth(const PlayerStats& stats) const {
  const GrowthRules& g = _config->withdraw.growth;
  Growth out;
  // Each share has its own cap: 10 login days at 2 percent make 20, which a maximum of 15 cuts to
  // 15.
  out.loginPercent = std::min(g.maxLoginPercent, stats.LoginDays() * g.percentPerLoginDay);
  out.videoPercent = std::min(g.maxVideoPercent, stats.AdsToday() * g.percentPerVideo);
  std::int64_t now = stats.Context().now;
  // WithDraw adds each bonus under this same period name, so the budget is full again when a new
  // window starts.
  std::int64_t used = stats.Get(counter::kGrowthUsed, WindowPeriod(now, g.windowSeconds));
  out.budgetLeft = std::max<std::int64_t>(0, g.budget - used);
  // At 1000 with a window of 300, 100 seconds have passed and 200 are left; on a boundary the full
  // 300 are left. The second modulo keeps the passed part from being negative for times below
  // zero.
  out.secondsLeft = static_cast<int>(g.windowSeconds - ((now % g.windowSeconds) + g.windowSeconds) % g.windowSeconds);
  return out;
}

CommandReply WithdrawService::WithDrawGrowConfig(CommandContext& ctx) const {
  PlayerStats stats(ctx.tx, ctx);
  Growth g = CurrentGrowth(stats);
  Net_CB_WithDrawGrowConfig reply;
  reply.money = WireInt(g.budgetLeft);
  reply.videoGrowth = g.videoPercent;
  reply.loginGrowth = g.loginPercent;
  reply.growth = g.Percent();
  reply.day = stats.LoginDays();
  reply.view = stats.AdsToday();
  reply.countDown = g.secondsLeft;
  return Reply(reply);
}

// [SECTION] Withdrawing

std::optional<CommandReply> WithdrawService::CheckConditions(const WithdrawOffer& offer, int type, int ecpm,
                                                             const PlayerStats& stats) const {
  // Must come before the limit check: Remaining also returns 0 on a wrong login day, and the
  // player would be told that the offer is used up. With a step of 7 and 10 login days, the
  // message asks for 7 - 3 = 4 more.
  if (offer.everyLoginDays > 0 && stats.LoginDays() % offer.everyLoginDays != 0) {
    return Check(platform::Cat("再登录", offer.everyLoginDays - stats.LoginDays() % offer.everyLoginDays,
                               "天即可提现哦！"));
  }
  // Only 0 refuses; the -1 of an unlimited offer passes.
  if (Remaining(offer, type, stats) == 0) {
    return CommandReply::Refuse(ServerError::WithdrawRefused, offer.per == LimitPeriod::Day
                                                                  ? "今日提现次数已用完，请明日再来"
                                                                  : "该档位已经提现过了");
  }
  if (stats.LoginDays() < offer.loginDays) {
    return Check(platform::Cat("累计登录", offer.loginDays, "天才能提现，请明日再来"));
  }
  if (stats.ClockinStreak() < offer.clockinDays) return Check("当前打卡天数不足");
  if (stats.LevelsToday() < offer.levelsToday) {
    return Check(platform::Cat("今日再通关", offer.levelsToday - stats.LevelsToday(), "关即可提现"));
  }
  // Missing ads use their own error code, unlike the other unmet conditions, which go through
  // Check.
  if (stats.AdsToday() < offer.viewAdTimes) {
    return CommandReply::Refuse(ServerError::NeedsAd,
                                platform::Cat("需要当日观看视频", offer.viewAdTimes - stats.AdsToday(), "次！"));
  }
  // The pool must hold the full amount that WithDraw later takes from it, so the withdrawal does
  // not bring it below zero.
  if (offer.arpu > 0 && stats.Get(counter::kMoneyPool) < offer.arpu) {
    return Check("奖金池充能不足，请继续观看视频");
  }
  // The game sends its eCPM cut to a whole number once it is above the offer's (30.5 is sent as
  // 30), so the offer's own value is enough here.
  if (offer.ecpm > 0 && ecpm < offer.ecpm) return Check("当前广告收益不足，暂不能提现");
  return std::nullopt;
}

CommandReply WithdrawService::WithDraw(CommandContext& ctx) const {
  Net_WithDraw request;
  if (!ReadRequest(ctx, request)) return BadRequest("the body is not a WithDraw record");
  if (request.reqAdId.size() > kMaxAdKey) return BadRequest("reqAdId is too long");
  std::optional<Account> account = ctx.tx.LoadAccount(ctx.accountId);
  if (!account) return UnknownPlayer();

  auto list = _config->withdraw.offers.find(request.withDrawType);
  const WithdrawOffer* offer =
      FindOffer(list == _config->withdraw.offers.end() ? nullptr : &list->second, request.withDrawId);
  if (!offer) return CommandReply::Refuse(ServerError::WithdrawRefused, "该提现档位不存在，请刷新后再试");
  if (_config->withdraw.requireWeChat && !HasWeChat(*account)) return Check("请先登录微信再提现");

  PlayerStats stats(ctx.tx, ctx);
  const int type = request.withDrawType;
  // All conditions are checked before anything is written, so a refusal here changes no counter.
  if (std::optional<CommandReply> refused = CheckConditions(*offer, type, request.ecpm, stats)) return *refused;

  std::string counterName = WithdrawCounter(type, offer->id);
  std::string_view period = Period(*offer, ctx);
  // Read once and used for both the slot and the new count, which keeps the two in step.
  std::int64_t used = stats.Get(counterName, period);

  Withdrawal w;
  w.withDrawType = type;
  w.offerId = offer->id;
  // The n-th withdrawal of the offer in its period has its own slot, so a duplicate of one
  // request finds the slot taken even if it got past the count.
  w.slot = platform::Cat(offer->per == LimitPeriod::Day ? ctx.dayKey : std::string("ever"), "#", used + 1);
  w.adKey = request.reqAdId;
  std::int64_t bonus = 0;
  Growth growth;
  if (offer->growth) {
    growth = CurrentGrowth(stats);
    // Rounded down to whole fen and limited by the window's budget: 1000 fen at 25 percent would
    // add 250, but with 180 left in the budget it adds 180.
    bonus = std::min<std::int64_t>(growth.budgetLeft,
                                   static_cast<std::int64_t>(std::floor(offer->money * growth.Percent() / 100.0)));
  }
  w.money = offer->money + bonus;
  // The price of a fen offer is its base amount without the bonus, so the growth bonus comes on
  // top of what the player spends. A coin offer costs its coupon amount, and other offers leave
  // the spent fields at their defaults.
  if (offer->cost == OfferCost::Coin) {
    w.spent = Currency::Coin;
    w.spentAmount = offer->coupon;
  } else if (offer->cost == OfferCost::Fen) {
    w.spent = Currency::Fen;
    w.spentAmount = offer->money;
  }
  // A returned reply means the payout was refused; leaving here keeps the offer's count unchanged,
  // so the player can try again.
  if (std::optional<CommandReply> refused = _payouts.Execute(ctx.tx, ctx, *account, w)) return *refused;

  bool stored = stats.Set(counterName, period, used + 1);
  if (offer->arpu > 0) stored = stored && stats.Add(counter::kMoneyPool, {}, -offer->arpu);
  if (bonus > 0) {
    // Uses the time and window length that CurrentGrowth used, so the bonus is charged to the
    // window whose budget allowed it.
    stored = stored && stats.Add(counter::kGrowthUsed, WindowPeriod(ctx.now, _config->withdraw.growth.windowSeconds),
                                 bonus);
  }
  // A failed write skips the ones after it and ends here, so no success is reported for a payout
  // whose counters did not move.
  if (!stored) return StorageFailed();

  Net_CB_WithDrawTipsData reply;
  reply.money = WireInt(w.money);
  reply.notifyMessage = w.status == WithdrawalStatus::Paid ? "提现成功" : "提现申请已提交，请等待到账";
  return Reply(reply);
}

// [SECTION] Records

CommandReply WithdrawService::WithdrawRecord(CommandContext& ctx) const {
  Net_CB_WithdrawRecordConfig reply;
  reply.withDraws.emplace();
  // The record type is written with a leading :: because the plain name would find this member
  // function. Times are stored in seconds and sent in milliseconds.
  for (const Withdrawal& w : ctx.tx.Withdrawals(ctx.accountId, 0, _config->withdraw.recordCount)) {
    ::WithdrawRecord r;
    r.id = WireInt(w.id);
    r.withDrawNum = WireInt(w.money);
    r.withDrawTime = w.createdAt * 1000;
    r.status = WireStatus(w.status);
    reply.withDraws->push_back(r);
  }
  return Reply(reply);
}

}  // namespace iq_server

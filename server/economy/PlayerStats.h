#pragma once
// The per-player numbers the economy keeps in storage counters, and the few figures derived from
// them (ads and levels today, login days, the clock-in streak). One place names every counter the
// economy uses (those other services read too come from server/Counters.h), so two services never
// count the same thing under two names.
//
// Periods: "" for counters that never reset, the context's day key ("20261223") for daily ones,
// "h<hour number>" for hourly ones and "w<window number>" for the growth window.

#include <cstdint>
#include <string>
#include <string_view>

#include "server/Commands.h"
#include "server/Counters.h"
#include "server/Storage.h"

namespace iq_server {

namespace counter {
inline constexpr std::string_view kAds = counters::kAdsWatched;  // rewarded ads, per day
inline constexpr std::string_view kAdLast = "ads.last";        // time of the last counted ad
inline constexpr std::string_view kAdClicks = "ads.clicks";    // clicked rewarded ads, per day
inline constexpr std::string_view kLevels = counters::kLevelsPassed;  // levels settled, per day
inline constexpr std::string_view kFriends = counters::kFriendsInvited;  // friends invited, ever
inline constexpr std::string_view kLoginDays = "login.days";   // days the player was seen
inline constexpr std::string_view kLoginLast = "login.last";   // day number of the last one
inline constexpr std::string_view kLevelSettled = "level.settled";  // the last level settled
inline constexpr std::string_view kLevelCoins = "level.coins";      // its reward in coins
inline constexpr std::string_view kLevelFen = "level.fen";          // its reward in fen
inline constexpr std::string_view kLevelDoubled = "level.doubled";  // the last level doubled
inline constexpr std::string_view kLevelSettleId = "level.settle";  // the settlement id it came with
inline constexpr std::string_view kClockinStreak = "clockin.streak";
inline constexpr std::string_view kClockinLast = "clockin.last";  // day number of the last clock-in
inline constexpr std::string_view kMoneyPool = "pool";            // money-pool revenue
inline constexpr std::string_view kGrowthUsed = "growth.used";    // growth fen paid, per window
inline constexpr std::string_view kPigTaken = "pig";              // gold pig withdrawn, per day
inline constexpr std::string_view kProduceMoney = "produce.money";  // withdrawable production
inline constexpr std::string_view kProduceTotal = "produce.total";  // production ever deposited
inline constexpr std::string_view kProduceHour = "produce.hour";    // the hour last produced in
inline constexpr std::string_view kProduceGrow = "produce.grow";    // growth videos, per hour
}  // namespace counter

// Counter names with a number in them: "vr.2", "task.7", "wd.3.1", "gc.5".
std::string VideoRedCounter(int kind);
std::string VideoRedLastCounter(int kind);
std::string TaskCounter(int id);
std::string MilestoneCounter(int id);
std::string MilestoneTaskCounter(int id);
std::string WithdrawCounter(int withDrawType, int offerId);
std::string GamecoreCounter(int mid);

// Days since 1970-01-01 of a "yyyymmdd" day key; -1 when it is not one.
std::int64_t DayNumber(std::string_view dayKey);
// The hour and growth-window numbers of a time, and their period names.
std::int64_t HourNumber(std::int64_t now);
std::string HourPeriod(std::int64_t hour);
std::string WindowPeriod(std::int64_t now, int windowSeconds);

// Reads and moves one player's counters inside a transaction.
class PlayerStats {
public:
  PlayerStats(StorageTx& tx, const CommandContext& ctx) : _tx(tx), _ctx(ctx), _id(ctx.accountId) {}

  std::int64_t Get(std::string_view name, std::string_view period = {}) const;
  Counter GetFull(std::string_view name, std::string_view period = {}) const;
  bool Set(std::string_view name, std::string_view period, std::int64_t value);
  bool Add(std::string_view name, std::string_view period, std::int64_t delta);
  // The same for today's period.
  std::int64_t Today(std::string_view name) const { return Get(name, _ctx.dayKey); }
  bool AddToday(std::string_view name, std::int64_t delta) { return Add(name, _ctx.dayKey, delta); }

  int AdsToday() const;
  int LevelsToday() const;
  int LoginDays() const;
  // Counts today as a login day the first time it is seen; false when storage failed. It is
  // part of the command's transaction, so a day counts once one of its commands went through.
  bool TouchLoginDay();
  // The consecutive clock-in days that still count (0 once a day was missed), and whether
  // today is clocked in.
  int ClockinStreak() const;
  bool ClockedInToday() const;
  // The streak clocking in today would give.
  int NextClockinStreak() const;

  const CommandContext& Context() const { return _ctx; }
  StorageTx& Tx() const { return _tx; }

private:
  StorageTx& _tx;
  const CommandContext& _ctx;
  std::int64_t _id;
};

}  // namespace iq_server

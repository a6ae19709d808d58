#pragma once
// Every number of the game's economy, as loaded from server/config/economy.json (docs/economy.md
// describes the file). The services only read it; a new file means a new server start.
//
// Amounts are whole coins or whole fen. "Per tier" values hold one entry per ad-value tier of
// the player (CostState: Normal, Low, Middle, High, Vip), indexed by the account's playerLayer.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/records/AppControl.h"
#include "protocol/records/Net_CB_AppConfig.h"
#include "protocol/records/Net_CB_PlayAD.h"
#include "protocol/records/PlayerControl.h"
#include "platform/base/Result.h"
#include "server/Storage.h"

namespace iq_server {

constexpr size_t kTierCount = 5;
using PerTier = std::array<std::int64_t, kTierCount>;

// The tier slot of a playerLayer; out-of-range layers count as Normal.
size_t TierOf(int playerLayer);

// One entry of a reward list.
struct RewardItem {
  Currency currency = Currency::Coin;
  std::int64_t num = 0;
};
using RewardList = std::vector<RewardItem>;

// [SECTION] Levels

// The reward of every level from `fromLevel` up to the next band.
struct LevelBand {
  int fromLevel = 1;
  Currency currency = Currency::Coin;
  PerTier amount{};
};

struct LevelRules {
  std::vector<LevelBand> right;  // sorted by fromLevel, the first from level 1
  std::vector<LevelBand> wrong;
  // The Upgrade `type` that reports a wrong answer; every other type is a right answer.
  int wrongAnswerType = 4;
  // A doubled coin reward pays this many times the level's coins in all.
  int doubleMultiplier = 2;
  // A level that paid cash is "doubled" with these coins instead.
  PerTier cashLevelDoubleCoins{};
};

// [SECTION] Ads

struct AdRules {
  int dailyLimit = 0;         // rewarded ads counted per day; later reports count nothing
  int minSecondsBetween = 0;  // reports closer together than this count nothing
  std::int64_t moneyPoolRevenue = 0;  // what one counted ad adds to the money pool
};

// [SECTION] Video red packets

struct VideoRedKind {
  int dailyLimit = 0;
  int intervalSeconds = 0;
  std::int64_t adCoins = 0;  // a claim after a watched ad
  std::int64_t adFen = 0;
  std::int64_t plainCoins = 0;  // a claim without the ad
  std::int64_t plainFen = 0;
};

// [SECTION] Withdrawals

enum class OfferCost { None, Coin, Fen };
enum class LimitPeriod { Day, Ever };

struct WithdrawOffer {
  int id = 0;
  std::int64_t money = 0;  // fen paid out
  OfferCost cost = OfferCost::None;
  std::int64_t coupon = 0;  // coins taken by a coin offer
  int limit = -1;           // withdrawals per period; -1 unlimited
  LimitPeriod per = LimitPeriod::Day;
  int viewAdTimes = 0;    // rewarded ads watched today
  int levelsToday = 0;    // levels settled today
  int loginDays = 0;      // days the player came back, at least
  int everyLoginDays = 0;  // only on every n-th login day (0: every day)
  int clockinDays = 0;    // consecutive clock-in days, at least
  std::int64_t arpu = 0;  // money-pool revenue the offer needs
  int ecpm = 0;           // the ad eCPM the request must exceed
  bool growth = false;    // pays the withdraw growth on top
};

struct GrowthRules {
  double percentPerLoginDay = 0;
  double maxLoginPercent = 0;
  double percentPerVideo = 0;
  double maxVideoPercent = 0;
  std::int64_t budget = 0;  // growth fen one player can receive per window
  int windowSeconds = 3600;
};

struct WithdrawRules {
  bool requireWeChat = true;
  int recordCount = 50;  // rows of the withdraw records reply
  // Offers by EWithDrawType value, in the order they are shown.
  std::map<int, std::vector<WithdrawOffer>> offers;
  GrowthRules growth;
  int clockinNeedViewAd = 0;  // ads to watch today before the clock-in
};

// [SECTION] Tasks, milestones, gamecore

// What a task counts.
enum class TaskSource { Levels, Ads, Login, VideoRedpack, DragRedpack };

struct TaskRule {
  int id = 0;
  int type = 0;  // the TaskType shown by the game
  int condition = 1;
  TaskSource source = TaskSource::Levels;
  RewardList rewards;
};

struct MilestoneRule {
  int id = 0;
  int level = 0;  // the level the player must be on
  RewardList rewards;
};

struct MilestoneRules {
  int groupSize = 3;
  std::vector<MilestoneRule> milestones;  // in level order
  std::vector<MilestoneRule> tasks;       // milestone tasks
};

struct GamecoreRule {
  int totalLimit = 1;  // claims ever; -1 unlimited
  int dailyLimit = 1;
  int intervalSeconds = 0;
  int needLoginDays = 0;
  int needAdsToday = 0;
  // Claim n (counting from 0) pays cycle[n % size]; one entry pays the same every time.
  std::vector<RewardList> cycle;
};

// [SECTION] Earnings

struct GoldenpigRules {
  PerTier money{};  // fen the pig holds each day
  std::int64_t storeMoney = 0;
  std::int64_t coupon = 0;
  std::int64_t storeCoupon = 0;
  int levelsToday = 0;  // levels to settle today before the pig opens
};

struct ProductionRules {
  PerTier fenPerHour{};
  int percentPerFriend = 50;  // hourly income growth per invited friend
  int maxFriendsCounted = 4;
  std::int64_t fenPerGrowVideo = 0;
  int growVideosPerHour = 0;
  std::int64_t minWithdraw = 30;
};

struct RankingRules {
  int count = 20;
  std::vector<double> bonusPercentByPlace;  // place 1 first
  double otherBonusPercent = 0;
};

struct ListRules {
  int count = 20;
  int windowSeconds = 3600;
};

// [SECTION] The whole configuration

struct EconomyConfig {
  AppControl appControl;
  Net_CB_AppConfig appConfig;
  PlayerControl playerControl;
  Net_CB_PlayAD playAd;

  LevelRules levels;
  AdRules ads;
  std::map<int, VideoRedKind> videoRed;  // by EVideoRedpackType value
  WithdrawRules withdraw;
  std::vector<TaskRule> tasks;
  MilestoneRules milestones;
  std::map<int, GamecoreRule> gamecore;  // by EGamecoreType value
  GoldenpigRules goldenpig;
  ProductionRules production;
  RankingRules ranking;
  ListRules barrage;
  ListRules payslips;
};

// Reads and checks a configuration; `source` names it in the messages. The error lists every
// problem found, one per line.
platform::Result<EconomyConfig> ParseEconomyConfig(std::string_view text, std::string_view source);
// The same for a file.
platform::Result<EconomyConfig> LoadEconomyConfig(const std::string& path);

}  // namespace iq_server

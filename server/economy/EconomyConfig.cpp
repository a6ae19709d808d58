/*
 * Turns the text of the economy configuration into one checked EconomyConfig, or into a single
 * error listing the problems found. LoadEconomyConfig reads the file and hands its text to
 * ParseEconomyConfig, which parses the JSON and passes a reader of the root object through the
 * section functions in turn. These share the config they fill and, through their readers, one
 * error list, so a bad value does not stop the reading. Values are stored even after an error, but
 * the config is returned only if the list stayed empty. A reader is finished after its last read,
 * because Finish reports what has not been read by then.
 */
#include "server/economy/EconomyConfig.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "server/economy/ConfigReader.h"
#include "server/economy/EconomyNames.h"

namespace iq_server {

// Maps a player's layer to an index into a PerTier array. A layer outside the known range falls
// back to slot 0, the first tier: both -1 and kTierCount give 0, so the result can be used as an
// index without another check.
size_t TierOf(int playerLayer) {
  return playerLayer >= 0 && static_cast<size_t>(playerLayer) < kTierCount ? static_cast<size_t>(playerLayer) : 0;
}

namespace {

// Every amount travels as a 32-bit int; this keeps sums of a few of them in range too.
constexpr std::int64_t kMaxAmount = 100'000'000;
// This and the other two limits fit in a 32-bit int, which is why the values read below can be
// cast to int without being cut off.
constexpr std::int64_t kMaxCount = 1'000'000;
// 366 days, or 31,622,400 seconds. The LL suffix makes the product 64-bit.
constexpr std::int64_t kMaxSeconds = 366LL * 86400;
// Shown in error messages for per-tier values. The order has to follow the slot order and the
// number of names has to match kTierCount.
constexpr std::string_view kTierNames = "Normal, Low, Middle, High, Vip";

// Accepts one number for all tiers or a list with one per tier. With the five tiers named above,
// 30 puts 30 in each slot, while [10, 20, 30, 40, 50] gives Normal 10 and Vip 50.
PerTier ReadPerTier(ConfigReader& r, std::string_view key, std::int64_t max = kMaxAmount) {
  std::vector<std::int64_t> v = r.PerSlot(key, kTierCount, 0, max, kTierNames);
  PerTier out{};
  // The second bound covers a list that came back shorter than kTierCount; slots not reached keep
  // the 0 from the initializer.
  for (size_t i = 0; i < kTierCount && i < v.size(); ++i) out[i] = v[i];
  return out;
}

// Choice returns an index into the list, so the comparison with 0 depends on "coin" staying first.
Currency ReadItem(ConfigReader& r, std::string_view key) {
  return r.Choice(key, {"coin", "fen"}) == 0 ? Currency::Coin : Currency::Fen;
}

// Reads one reward from each item reader. The owner is needed only to report an empty list, since
// in that case there is no item to attach the error to.
RewardList ReadRewardItems(ConfigReader& owner, std::vector<ConfigReader> items, std::string_view key) {
  RewardList out;
  for (ConfigReader& item : items) {
    RewardItem reward;
    reward.currency = ReadItem(item, "item");
    reward.num = item.Int("num", 0, kMaxAmount);
    item.Finish();
    out.push_back(reward);
  }
  if (out.empty()) owner.Fail(key, "must list at least one reward");
  return out;
}

RewardList ReadRewards(ConfigReader& r, std::string_view key) { return ReadRewardItems(r, r.Objects(key), key); }

// [SECTION] Sections

void ReadApp(ConfigReader& root, EconomyConfig& c) {
  ConfigReader control = root.Object("appControl");
  c.appControl.isNotice = static_cast<int>(control.Int("isNotice", 0, 2));
  c.appControl.isRealname = static_cast<int>(control.Int("isRealname", 0, 2));
  control.Finish();

  ConfigReader app = root.Object("appConfig");
  c.appConfig.isClean = static_cast<int>(app.Int("isClean", 1, 2));
  c.appConfig.isNotice = static_cast<int>(app.Int("isNotice", 0, 2));
  c.appConfig.isLogout = static_cast<int>(app.Int("isLogout", 0, 2));
  c.appConfig.isRealname = static_cast<int>(app.Int("isRealname", 0, 2));
  c.appConfig.isPassive = static_cast<int>(app.Int("isPassive", 0, 2));
  c.appConfig.qqKey = app.StringOr("qqKey", "", 256);
  app.Finish();

  ConfigReader player = root.Object("playerControl");
  // These switches take 1 or 2 and reject 0, unlike the 0 to 2 switches of appControl.
  c.playerControl.milepost = player.Int("milepost", 1, 2);
  c.playerControl.newWin = player.Int("newWin", 1, 2);
  c.playerControl.hasBougs = player.Int("hasBougs", 1, 2);
  c.playerControl.growth = player.Int("growth", 1, 2);
  c.playerControl.production = player.Int("production", 1, 2);
  player.Finish();

  ConfigReader ad = root.Object("adConfig");
  c.playAd.hasopen = static_cast<int>(ad.Int("hasopen", 0, 2));
  c.playAd.induceRate = static_cast<int>(ad.Int("induceRate", 0, 10000));
  c.playAd.ecpm = ad.Int("ecpm", 0, kMaxAmount);
  c.playAd.waitTime = static_cast<int>(ad.Int("waitTime", 0, 3600));
  c.playAd.screenRate = static_cast<int>(ad.Int("screenRate", 0, 10000));
  ad.Finish();
}

// Reads level bands that must start at level 1 and rise strictly. Together the two rules guarantee
// that any level from 1 up has a band starting at or below it, and that no two bands start at the
// same level.
std::vector<LevelBand> ReadBands(ConfigReader& levels, std::string_view key) {
  std::vector<LevelBand> out;
  for (ConfigReader& band : levels.Objects(key)) {
    LevelBand b;
    b.fromLevel = static_cast<int>(band.Int("fromLevel", 1, kMaxCount));
    b.currency = ReadItem(band, "item");
    b.amount = ReadPerTier(band, "amount");
    band.Finish();
    // Equal starts are refused as well: with 1, 10, 10 the third band fails because 10 <= 10.
    if (!out.empty() && b.fromLevel <= out.back().fromLevel) {
      band.Fail("fromLevel", "must be above the band before it");
    }
    // A band out of order is still added, so the next one is compared with it. For 1, 20, 5, 10
    // only the 5 is reported, since 10 is above 5.
    out.push_back(b);
  }
  if (out.empty()) {
    levels.Fail(key, "must list at least one band");
  } else if (out.front().fromLevel != 1) {
    levels.Fail(key, "the first band must start at level 1");
  }
  return out;
}

void ReadLevels(ConfigReader& root, EconomyConfig& c) {
  ConfigReader levels = root.Object("levels");
  c.levels.wrongAnswerType = static_cast<int>(levels.Int("wrongAnswerType", 0, 1000));
  c.levels.doubleMultiplier = static_cast<int>(levels.Int("doubleMultiplier", 1, 100));
  c.levels.cashLevelDoubleCoins = ReadPerTier(levels, "cashLevelDoubleCoins");
  c.levels.right = ReadBands(levels, "right");
  c.levels.wrong = ReadBands(levels, "wrong");
  levels.Finish();
}

void ReadAds(ConfigReader& root, EconomyConfig& c) {
  ConfigReader ads = root.Object("ads");
  // The minimum is 1, so ads cannot be turned off by a daily limit of 0.
  c.ads.dailyLimit = static_cast<int>(ads.Int("dailyLimit", 1, kMaxCount));
  c.ads.minSecondsBetween = static_cast<int>(ads.Int("minSecondsBetween", 0, 3600));
  c.ads.moneyPoolRevenue = ads.Int("moneyPoolRevenue", 0, kMaxAmount);
  ads.Finish();
}

void ReadVideoRed(ConfigReader& root, EconomyConfig& c) {
  ConfigReader kinds = root.Object("videoRed");
  // Goes by the names in the file, so a kind left out is no error and simply gets no rule here.
  for (const std::string& name : kinds.Keys()) {
    // The member is read before its name is checked. That marks it as read, so kinds.Finish() does
    // not report an unknown kind a second time.
    ConfigReader kind = kinds.Object(name);
    int value = VideoRedpackValue(name);
    if (value <= 0) {
      // An unknown kind is skipped without Finish, which leaves one error for the name and none
      // for the members inside it.
      kind.Fail(platform::Cat("is not a video red-packet kind (", VideoRedpackNames(), ")"));
      continue;
    }
    VideoRedKind k;
    k.dailyLimit = static_cast<int>(kind.Int("dailyLimit", 0, kMaxCount));
    k.intervalSeconds = static_cast<int>(kind.Int("intervalSeconds", 0, kMaxSeconds));
    k.adCoins = kind.Int("adCoins", 0, kMaxAmount);
    k.adFen = kind.Int("adFen", 0, kMaxAmount);
    k.plainCoins = kind.Int("plainCoins", 0, kMaxAmount);
    k.plainFen = kind.Int("plainFen", 0, kMaxAmount);
    kind.Finish();
    c.videoRed[value] = k;
  }
  kinds.Finish();
}

// Reads one withdraw offer and checks the rules that tie its members together. It finishes the
// reader itself; the caller checks that the id is unique, since that needs the other offers.
WithdrawOffer ReadOffer(ConfigReader& r) {
  WithdrawOffer o;
  o.id = static_cast<int>(r.Int("id", 1, kMaxCount));
  o.money = r.Int("money", 1, kMaxAmount);
  int cost = r.Choice("cost", {"none", "coin", "fen"});
  o.cost = cost == 1 ? OfferCost::Coin : cost == 2 ? OfferCost::Fen : OfferCost::None;
  o.coupon = r.IntOr("coupon", 0, 0, kMaxAmount);
  // An absent coupon reads as 0, so a coin offer without a price fails here. The next check is the
  // reverse: cost "fen" with coupon 5 is refused.
  if (o.cost == OfferCost::Coin && o.coupon <= 0) r.Fail("coupon", "a coin offer needs its price in coins");
  if (o.cost != OfferCost::Coin && o.coupon != 0) r.Fail("coupon", "only a coin offer has a price in coins");
  o.limit = static_cast<int>(r.Int("limit", -1, kMaxCount));
  // The range above runs from -1 and so lets 0 through; this check takes it out, leaving -1 or 1
  // and up.
  if (o.limit == 0) r.Fail("limit", "must be -1 (unlimited) or a count of at least 1");
  o.per = r.Choice("per", {"day", "ever"}) == 0 ? LimitPeriod::Day : LimitPeriod::Ever;
  // The conditions from here to growth are optional, and one left out is stored as 0 or false.
  o.viewAdTimes = static_cast<int>(r.IntOr("viewAdTimes", 0, 0, kMaxCount));
  o.levelsToday = static_cast<int>(r.IntOr("levelsToday", 0, 0, kMaxCount));
  o.loginDays = static_cast<int>(r.IntOr("loginDays", 0, 0, kMaxCount));
  o.everyLoginDays = static_cast<int>(r.IntOr("everyLoginDays", 0, 0, 366));
  o.clockinDays = static_cast<int>(r.IntOr("clockinDays", 0, 0, 366));
  o.arpu = r.IntOr("arpu", 0, 0, kMaxAmount);
  o.ecpm = static_cast<int>(r.IntOr("ecpm", 0, 0, kMaxAmount));
  o.growth = r.BoolOr("growth", false);
  r.Finish();
  return o;
}

void ReadWithdraw(ConfigReader& root, EconomyConfig& c) {
  ConfigReader w = root.Object("withdraw");
  c.withdraw.requireWeChat = w.Bool("requireWeChat");
  c.withdraw.recordCount = static_cast<int>(w.Int("recordCount", 1, 1000));
  c.withdraw.clockinNeedViewAd = static_cast<int>(w.Int("clockinNeedViewAd", 0, kMaxCount));

  ConfigReader g = w.Object("growth");
  c.withdraw.growth.percentPerLoginDay = g.Number("percentPerLoginDay", 0, 1000);
  c.withdraw.growth.maxLoginPercent = g.Number("maxLoginPercent", 0, 1000);
  c.withdraw.growth.percentPerVideo = g.Number("percentPerVideo", 0, 1000);
  c.withdraw.growth.maxVideoPercent = g.Number("maxVideoPercent", 0, 1000);
  c.withdraw.growth.budget = g.Int("budget", 0, kMaxAmount);
  c.withdraw.growth.windowSeconds = static_cast<int>(g.Int("windowSeconds", 60, kMaxSeconds));
  g.Finish();

  ConfigReader types = w.Object("offers");
  for (const std::string& name : types.Keys()) {
    // Read before the type name is checked, so that types.Finish() does not report an unknown type
    // again.
    std::vector<ConfigReader> items = types.Objects(name);
    int type = WithDrawTypeValue(name);
    if (type <= 0) {
      types.Fail(name, platform::Cat("is not a withdraw type (", WithDrawTypeNames(), ")"));
      continue;
    }
    std::vector<WithdrawOffer>& offers = c.withdraw.offers[type];
    // The set is made anew for each type, so ids are unique within a type and two types may use
    // the same id.
    std::set<int> ids;
    for (ConfigReader& item : items) {
      WithdrawOffer o = ReadOffer(item);
      if (!ids.insert(o.id).second) item.Fail("id", "is used by another offer of this type");
      offers.push_back(o);
    }
  }
  types.Finish();
  w.Finish();
}

void ReadTasks(ConfigReader& root, EconomyConfig& c) {
  std::set<int> ids;
  for (ConfigReader& t : root.Objects("tasks")) {
    TaskRule rule;
    rule.id = static_cast<int>(t.Int("id", 1, kMaxCount));
    rule.type = static_cast<int>(t.Int("type", 0, 1000));
    rule.condition = static_cast<int>(t.Int("condition", 1, kMaxCount));
    int source = t.Choice("counts", {"levels", "ads", "login", "videoRedpack", "dragRedpack"});
    // The index from Choice is cast straight to TaskSource, so the names in the list must stand in
    // the order of the enum's values. A new source has to be added at the matching place in both.
    rule.source = static_cast<TaskSource>(source);
    rule.rewards = ReadRewards(t, "rewards");
    t.Finish();
    // Insert reports false for an id already in the set, so the error lands on the later task and
    // not on the first one.
    if (!ids.insert(rule.id).second) t.Fail("id", "is used by another task");
    c.tasks.push_back(rule);
  }
}

// Used for both the milestones and their tasks. Each call has its own id set, so the two lists may
// share ids. An empty list is accepted, unlike in ReadBands.
std::vector<MilestoneRule> ReadMilestoneList(ConfigReader& m, std::string_view key) {
  std::vector<MilestoneRule> out;
  std::set<int> ids;
  for (ConfigReader& item : m.Objects(key)) {
    MilestoneRule rule;
    rule.id = static_cast<int>(item.Int("id", 1, kMaxCount));
    rule.level = static_cast<int>(item.Int("level", 1, kMaxCount));
    rule.rewards = ReadRewards(item, "rewards");
    item.Finish();
    if (!ids.insert(rule.id).second) item.Fail("id", "is used by another entry of this list");
    // Levels may repeat but not fall: 5, 5, 10 passes, while 5, 10, 7 fails at the 7.
    if (!out.empty() && rule.level < out.back().level) item.Fail("level", "must not be below the entry before it");
    out.push_back(rule);
  }
  return out;
}

void ReadMilestones(ConfigReader& root, EconomyConfig& c) {
  ConfigReader m = root.Object("milestones");
  c.milestones.groupSize = static_cast<int>(m.Int("groupSize", 1, 100));
  c.milestones.milestones = ReadMilestoneList(m, "milestones");
  c.milestones.tasks = ReadMilestoneList(m, "tasks");
  m.Finish();
}

// Reads the activities by name and brings their two reward forms into one: a rule holds a cycle of
// reward lists, whichever form the file uses.
void ReadGamecore(ConfigReader& root, EconomyConfig& c) {
  ConfigReader all = root.Object("gamecore");
  for (const std::string& name : all.Keys()) {
    ConfigReader g = all.Object(name);
    int mid = GamecoreValue(name);
    if (mid <= 0) {
      g.Fail(platform::Cat("is not a gamecore activity (", GamecoreNames(), ")"));
      continue;
    }
    GamecoreRule rule;
    rule.totalLimit = static_cast<int>(g.Int("totalLimit", -1, kMaxCount));
    if (rule.totalLimit == 0) g.Fail("totalLimit", "must be -1 (unlimited) or a count of at least 1");
    rule.dailyLimit = static_cast<int>(g.Int("dailyLimit", 1, kMaxCount));
    rule.intervalSeconds = static_cast<int>(g.IntOr("intervalSeconds", 0, 0, kMaxSeconds));
    rule.needLoginDays = static_cast<int>(g.IntOr("needLoginDays", 0, 0, kMaxCount));
    rule.needAdsToday = static_cast<int>(g.IntOr("needAdsToday", 0, 0, kMaxCount));
    // Has also marks the member as read. When both forms are present, Finish therefore stays
    // silent about them and only the error below is given.
    bool hasRewards = g.Has("rewards");
    bool hasCycle = g.Has("cycle");
    // Equal means both are present or both are missing, and either case is an error.
    if (hasRewards == hasCycle) {
      g.Fail("needs either \"rewards\" (the same every claim) or \"cycle\" (one list per claim in turn)");
    } else if (hasRewards) {
      // Fixed rewards become a cycle with a single entry, so code using the rule needs no separate
      // case for them.
      rule.cycle.push_back(ReadRewards(g, "rewards"));
    } else {
      for (ConfigReader& step : g.Objects("cycle")) {
        // A cycle step is an object with its own "rewards" list, not a bare list. ReadRewards
        // refuses an empty one, so a claim that pays nothing cannot be written as an empty list.
        rule.cycle.push_back(ReadRewards(step, "rewards"));
        step.Finish();
      }
      if (rule.cycle.empty()) g.Fail("cycle", "must list at least one claim");
    }
    // The game credits the new-player reward as coins whatever its type, and shows it as such.
    if (mid == kGamecoreNewPlayer) {
      // Looks at each list of the cycle, not just the first, and gives one error per list that
      // holds something other than coins.
      for (const RewardList& claim : rule.cycle) {
        if (std::any_of(claim.begin(), claim.end(), [](const RewardItem& r) { return r.currency != Currency::Coin; }))
          g.Fail("must pay coins only: the game credits the new-player reward as coins");
      }
    }
    g.Finish();
    c.gamecore[mid] = rule;
  }
  all.Finish();
}

void ReadEarnings(ConfigReader& root, EconomyConfig& c) {
  ConfigReader pig = root.Object("goldenpig");
  c.goldenpig.money = ReadPerTier(pig, "money");
  c.goldenpig.storeMoney = pig.Int("storeMoney", 0, kMaxAmount);
  c.goldenpig.coupon = pig.Int("coupon", 0, kMaxAmount);
  c.goldenpig.storeCoupon = pig.Int("storeCoupon", 0, kMaxAmount);
  c.goldenpig.levelsToday = static_cast<int>(pig.Int("levelsToday", 0, kMaxCount));
  pig.Finish();

  ConfigReader p = root.Object("production");
  c.production.fenPerHour = ReadPerTier(p, "fenPerHour");
  c.production.percentPerFriend = static_cast<int>(p.Int("percentPerFriend", 0, 1000));
  c.production.maxFriendsCounted = static_cast<int>(p.Int("maxFriendsCounted", 0, 1000));
  c.production.fenPerGrowVideo = p.Int("fenPerGrowVideo", 0, kMaxAmount);
  c.production.growVideosPerHour = static_cast<int>(p.Int("growVideosPerHour", 0, 1000));
  // The minimum is 1 here, while the other production values may be 0.
  c.production.minWithdraw = p.Int("minWithdraw", 1, kMaxAmount);
  p.Finish();

  ConfigReader r = root.Object("ranking");
  c.ranking.count = static_cast<int>(r.Int("count", 1, 200));
  // A count of 0 lets the list have any length, including none. The places take whole percents,
  // stored as doubles, while otherBonusPercent below may be a fraction.
  for (std::int64_t percent : r.Ints("bonusPercentByPlace", 0, 0, 1000)) {
    c.ranking.bonusPercentByPlace.push_back(static_cast<double>(percent));
  }
  c.ranking.otherBonusPercent = r.Number("otherBonusPercent", 0, 1000);
  r.Finish();

  ConfigReader b = root.Object("barrage");
  c.barrage.count = static_cast<int>(b.Int("count", 1, 200));
  c.barrage.windowSeconds = static_cast<int>(b.Int("windowSeconds", 60, kMaxSeconds));
  b.Finish();

  ConfigReader s = root.Object("payslips");
  c.payslips.count = static_cast<int>(s.Int("count", 1, 1000));
  s.Finish();
}

}  // namespace

// Text that is not JSON ends here with one error. Otherwise the sections are read to the end and
// their problems are returned together. The parsed value stays alive in this function because the
// readers only point into it.
platform::Result<EconomyConfig> ParseEconomyConfig(std::string_view text, std::string_view source) {
  platform::Result<platform::JsonValue> json = platform::Json::Parse(text);
  if (!json) return platform::Error{platform::Cat("economy configuration ", source, " is not JSON: ", json.error())};

  std::vector<std::string> errors;
  EconomyConfig c;
  ConfigReader root(*json, "", errors);
  if (json->IsObject()) {
    ReadApp(root, c);
    ReadLevels(root, c);
    ReadAds(root, c);
    ReadVideoRed(root, c);
    ReadWithdraw(root, c);
    ReadTasks(root, c);
    ReadMilestones(root, c);
    ReadGamecore(root, c);
    ReadEarnings(root, c);
    // Has to come after the last section function. A section not yet read at this point would be
    // reported as an unknown member, so a new one must be read above this line.
    root.Finish();
  }
  if (!errors.empty()) {
    // Builds one message with a line per problem: two errors give "has 2 problems:" followed by
    // two indented lines.
    std::string message = platform::Cat("economy configuration ", source, " has ", errors.size(),
                                        errors.size() == 1 ? " problem:" : " problems:");
    for (const std::string& e : errors) message += "\n  " + e;
    return platform::Error{message};
  }
  return c;
}

// Adds only the file access to ParseEconomyConfig. A file that cannot be opened gives its own
// error, and the quoted path becomes the source named in later messages.
platform::Result<EconomyConfig> LoadEconomyConfig(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return platform::Error{platform::Cat("economy configuration '", path, "' cannot be read")};
  // Reads the whole stream into the string. With parentheses instead of the outer braces, this
  // line would declare a function.
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return ParseEconomyConfig(text, platform::Cat("'", path, "'"));
}

}  // namespace iq_server

/*
 * Checks withdrawals from the offer list to the payout record, by sending commands through the
 * economy fixture as a client would. A test first grants cash, coins, videos or levels, then sends
 * a WithDraw body and compares the reply, the balance, the stored withdrawals and what is left of
 * each offer. Payouts go to a PayoutProvider, which some tests replace with a scripted one to
 * force an answer or count the calls. Refusals are checked against a Snapshot taken beforehand.
 * The last tests send the same request from many threads and count how many are paid.
 */
#include "server/economy/WithdrawService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "protocol/records/Net_CB_LoginConfig.h"
#include "protocol/records/Net_CB_WithDrawGrowConfig.h"
#include "protocol/records/Net_CB_WithDrawList.h"
#include "protocol/records/Net_CB_WithDrawTipsData.h"
#include "protocol/records/Net_CB_WithdrawRecordConfig.h"
#include "server/economy/EconomyFixture.h"

namespace iq_server::test {
namespace {

// Builds a WithDraw body. The ad key goes between its quotes as it is, so pass only text that
// needs no JSON escaping.
std::string Withdraw(int type, int id, int ecpm = 0, std::string_view adKey = "") {
  return platform::Cat(R"({"withDrawType":)", type, R"(,"withDrawId":)", id, R"(,"type":2,"ecpm":)", ecpm,
                       R"(,"reqAdId":")", adKey, R"("})");
}
std::string OffersOf(int type) { return platform::Cat(R"({"withDrawType":)", type, "}"); }

constexpr int kCash = 3;
constexpr int kPool = 4;
constexpr int kClockin = 6;
constexpr int kCoin = 7;
constexpr int kTips = 8;
constexpr int kLogin = 12;
constexpr int kNormal = 1;

// A provider that answers what it is told and remembers what it was asked.
class ScriptedPayout : public PayoutProvider {
public:
  explicit ScriptedPayout(WithdrawalStatus answer) : _answer(answer) {}
  // The reference is derived from the withdrawal's id: id 12 gives "ref-12". The call is counted
  // whatever the answer is, so a failed payout counts too.
  PayoutResult Pay(const Withdrawal& w, const Account&) override {
    ++calls;
    return {_answer, platform::Cat("ref-", w.id)};
  }
  // Atomic because the concurrency tests send requests from 50 threads while sharing one provider.
  std::atomic<int> calls{0};

private:
  // Set once in the constructor, so threads can read it without a lock.
  WithdrawalStatus _answer;
};

// The public members pass on to fixture helpers so that the setUp lambdas of the condition cases,
// which are not members of the class, can call them on a reference.
class WithdrawServiceTest : public EconomyTest {
public:
  // What a condition case prepares.
  void Grant(std::int64_t id, std::int64_t coins, std::int64_t fen) {
    // A zero amount makes no grant at all, so a case can prepare only cash or only coins.
    if (coins) GrantCoins(id, coins);
    if (fen) GrantFen(id, fen);
  }
  void Ads(std::int64_t id, int n) { WatchAds(id, n); }
  void Levels(std::int64_t id, int n) { PassLevels(id, n); }

protected:
  // Reads what is left of each offer of a type, in list order, so index 0 is the first offer. An
  // absent list gives an empty vector, and -1 stands for an offer without a limit.
  std::vector<int> Limits(std::int64_t id, int type) {
    std::vector<int> out;
    Net_CB_WithDrawList list = Read<Net_CB_WithDrawList>(Cmd::WithDrawConfig, id, OffersOf(type));
    for (const Net_CB_WithDraw& o : list.couponWithDraws.value_or(std::vector<Net_CB_WithDraw>{})) {
      out.push_back(o.withDrawLimit);
    }
    return out;
  }
  // Call this before the requests that the provider should answer. Withdrawals made earlier keep
  // the status they got, which the records test relies on to have one paid and one pending.
  void UseProvider(std::shared_ptr<PayoutProvider> provider) {
    _economy->SetPayoutProvider(std::move(provider));
    Reregister();
  }
};

// [SECTION] Offers

TEST_F(WithdrawServiceTest, TheOfferListCarriesEveryConditionAndWhatIsLeftToday) {
  std::int64_t id = NewPlayer();
  Net_CB_WithDrawList list = Read<Net_CB_WithDrawList>(Cmd::WithDrawConfig, id, OffersOf(kCash));
  EXPECT_EQ(Body(list),
            R"({"couponWithDraws":[)"
            R"({"id":1,"money":30,"coupon":0,"viewAdTimes":2,"level":0,"needDcoupon":0,"withDrawLimit":1,)"
            R"("needPosition":0,"arpu":0,"needAd":2,"ecpm":0},)"
            R"({"id":2,"money":100,"coupon":0,"viewAdTimes":0,"level":3,"needDcoupon":0,"withDrawLimit":1,)"
            R"("needPosition":0,"arpu":0,"needAd":0,"ecpm":0},)"
            R"({"id":3,"money":50,"coupon":0,"viewAdTimes":0,"level":0,"needDcoupon":0,"withDrawLimit":-1,)"
            R"("needPosition":0,"arpu":0,"needAd":0,"ecpm":0}],"arpu":0})");
  // A coin offer carries its price in coupon, where the cash offers above have 0.
  EXPECT_EQ(Read<Net_CB_WithDrawList>(Cmd::WithDrawConfig, id, OffersOf(kCoin)).couponWithDraws->at(0).coupon, 380);
  // A type without offers has an empty list.
  EXPECT_EQ(Body(Read<Net_CB_WithDrawList>(Cmd::WithDrawConfig, id, OffersOf(9))),
            R"({"couponWithDraws":[],"arpu":0})");
}

TEST_F(WithdrawServiceTest, ACashOfferTakesItsMoneyFromTheBalanceAndPaysIt) {
  std::int64_t id = NewPlayer();
  GrantFen(id, 100);
  WatchAds(id, 2);
  Net_CB_WithDrawTipsData paid = Read<Net_CB_WithDrawTipsData>(Cmd::WithDraw, id, Withdraw(kCash, 1));
  // The payment is the bare price. The player has a login day and two videos, yet this offer gets
  // no growth, unlike cash offer 3 in the growth test.
  EXPECT_EQ(paid.money, 30);
  EXPECT_EQ(paid.notifyMessage, "提现成功");
  EXPECT_EQ(Player(id).fen, 70);
  std::vector<Withdrawal> ws = Withdrawals(id);
  ASSERT_EQ(ws.size(), 1u);
  EXPECT_EQ(ws[0].status, WithdrawalStatus::Paid);
  EXPECT_EQ(ws[0].spentAmount, 30);
  // No provider was set here, so this reference comes from the one the fixture starts with.
  EXPECT_EQ(ws[0].payoutRef, platform::Cat("recorded-", ws[0].id));
  LedgerEntry last = _storage->Ledger(id, 1).at(0);
  EXPECT_EQ(last.amount, -30);
  EXPECT_EQ(last.reason, "withdraw");
  EXPECT_EQ(last.ref, platform::Cat("withdraw ", ws[0].id));
  // Offer 1 is used up for today, offer 2 is untouched and offer 3 stays unlimited.
  EXPECT_EQ(Limits(id, kCash), (std::vector<int>{0, 1, -1}));
}

TEST_F(WithdrawServiceTest, ACoinOfferTakesItsCoins) {
  std::int64_t id = NewPlayer();
  GrantCoins(id, 400);
  // The price and the payment differ: 380 of the 400 coins go, 38 is paid out. Fen stays at 0, so
  // the payment does not pass through the cash balance.
  EXPECT_EQ(Read<Net_CB_WithDrawTipsData>(Cmd::WithDraw, id, Withdraw(kCoin, 1)).money, 38);
  EXPECT_EQ(Player(id).coins, 20);
  EXPECT_EQ(Player(id).fen, 0);
}

// [SECTION] Conditions

struct ConditionCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  // May be null when a new player already lacks what the offer asks for.
  std::function<void(WithdrawServiceTest&, std::int64_t)> setUp;
  int type;
  int offer;
  int ecpm;
  ServerError error;
  const char* message;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

class WithdrawConditionTest : public WithdrawServiceTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(WithdrawConditionTest, IsRefusedWithItsMessageAndChangesNothing) {
  const ConditionCase& c = GetParam();
  std::int64_t id = NewPlayer();
  if (c.setUp) c.setUp(*this, id);
  // Taken before Limits is read, so the comparison at the end also shows that asking for the
  // offers changes nothing.
  std::string before = Snapshot(id);
  std::vector<int> limits = Limits(id, c.type);
  Outcome out = Run(Cmd::WithDraw, id, Withdraw(c.type, c.offer, c.ecpm));
  EXPECT_EQ(out.error, c.error);
  EXPECT_EQ(out.message, c.message);
  EXPECT_EQ(Snapshot(id), before);
  // A refused request must not use up one of the day's withdrawals.
  EXPECT_EQ(Limits(id, c.type), limits);
}

// Where a number decides, the cases stop just short of it: 1 of 2 videos, 2 of 3 levels, 29 of 30
// fen, 379 of 380 coins, an eCPM of 29 for 30. The setUp meets the other conditions, such as cash
// for VideosShort and videos for CashShort, so that the expected message can only come from the
// one under test. Keep this when adding a case.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithdrawConditionTest,
    ::testing::Values(
        ConditionCase{"UnknownOffer", nullptr, kCash, 9, 0, ServerError::WithdrawRefused,
                      "该提现档位不存在，请刷新后再试"},
        ConditionCase{"UnknownType", nullptr, 5, 1, 0, ServerError::WithdrawRefused, "该提现档位不存在，请刷新后再试"},
        ConditionCase{"VideosShort", [](auto& t, auto id) { t.Grant(id, 0, 100), t.Ads(id, 1); }, kCash, 1, 0,
                      ServerError::NeedsAd, "需要当日观看视频1次！"},
        ConditionCase{"LevelsShort", [](auto& t, auto id) { t.Grant(id, 0, 1000), t.Levels(id, 2); }, kCash, 2, 0,
                      ServerError::WithdrawCheck, "今日再通关1关即可提现"},
        ConditionCase{"CashShort", [](auto& t, auto id) { t.Grant(id, 0, 29), t.Ads(id, 2); }, kCash, 1, 0,
                      ServerError::WithdrawRefused, "现金数不足，请继续努力"},
        ConditionCase{"CoinsShort", [](auto& t, auto id) { t.Grant(id, 379, 0); }, kCoin, 1, 0,
                      ServerError::WithdrawRefused, "金币数不足，请继续努力"},
        ConditionCase{"LoginDaysShort", nullptr, kNormal, 1, 0, ServerError::WithdrawCheck,
                      "累计登录2天才能提现，请明日再来"},
        ConditionCase{"NotTheLoginDay", nullptr, kLogin, 2, 0, ServerError::WithdrawCheck, "再登录1天即可提现哦！"},
        ConditionCase{"ClockinShort", nullptr, kClockin, 1, 0, ServerError::WithdrawCheck, "当前打卡天数不足"},
        ConditionCase{"PoolShort", [](auto& t, auto id) { t.Ads(id, 1); }, kPool, 1, 0, ServerError::WithdrawCheck,
                      "奖金池充能不足，请继续观看视频"},
        ConditionCase{"EcpmBelow", nullptr, kTips, 1, 29, ServerError::WithdrawCheck,
                      "当前广告收益不足，暂不能提现"}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

TEST_F(WithdrawServiceTest, APlayerWithoutWeChatCannotWithdraw) {
  // The false makes a player without a WeChat login. Offer 3 asks for no videos or levels and 100
  // fen cover its price of 50, so nothing else can refuse the request.
  std::int64_t id = NewPlayer(0, false);
  GrantFen(id, 100);
  std::string before = Snapshot(id);
  Outcome out = Run(Cmd::WithDraw, id, Withdraw(kCash, 3));
  EXPECT_EQ(out.error, ServerError::WithdrawCheck);
  EXPECT_EQ(out.message, "请先登录微信再提现");
  EXPECT_EQ(Snapshot(id), before);
}

TEST_F(WithdrawServiceTest, ConditionsMetOnLaterDaysOrWithMoreAdsPay) {
  std::int64_t id = NewPlayer();
  // The player has no cash at all: tips offers are not paid from the balance.
  EXPECT_EQ(Run(Cmd::WithDraw, id, Withdraw(kTips, 1, 31)).error, ServerError::None);
  // An eCPM of 30.5 is above the offer's 30 on the game's side, which sends it as 30.
  EXPECT_EQ(Run(Cmd::WithDraw, id, Withdraw(kTips, 1, 30)).error, ServerError::None);
  // Two videos fill the pool; the PoolShort case shows that one is not enough.
  WatchAds(id, 2);
  EXPECT_EQ(Run(Cmd::WithDraw, id, Withdraw(kPool, 1)).error, ServerError::None);
  // The pool paid its target out.
  EXPECT_EQ(Read<Net_CB_WithDrawList>(Cmd::WithDrawConfig, id, OffersOf(kPool)).arpu, 0);
  _now += kDay;
  // No separate login step is needed: the first command on the new day already meets the condition
  // of two login days.
  EXPECT_EQ(Run(Cmd::WithDraw, id, Withdraw(kNormal, 1)).error, ServerError::None);
  EXPECT_EQ(Run(Cmd::WithDraw, id, Withdraw(kLogin, 2)).error, ServerError::None);
}

// [SECTION] Limits

TEST_F(WithdrawServiceTest, ADailyOfferReturnsTomorrowAndAOnceOfferNever) {
  std::int64_t id = NewPlayer();
  // Far more than the prices of 30 and 100, so the refusals below come from the limits and not
  // from the balance.
  GrantFen(id, 1000);
  PassLevels(id, 3);
  WatchAds(id, 2);
  ASSERT_EQ(Run(Cmd::WithDraw, id, Withdraw(kCash, 1)).error, ServerError::None);
  ASSERT_EQ(Run(Cmd::WithDraw, id, Withdraw(kCash, 2)).error, ServerError::None);
  std::string before = Snapshot(id);
  Outcome daily = Run(Cmd::WithDraw, id, Withdraw(kCash, 1));
  EXPECT_EQ(daily.error, ServerError::WithdrawRefused);
  EXPECT_EQ(daily.message, "今日提现次数已用完，请明日再来");
  Outcome once = Run(Cmd::WithDraw, id, Withdraw(kCash, 2));
  // The used-up offers differ in message: the daily one tells the player to return tomorrow, the
  // other that it has been withdrawn already.
  EXPECT_EQ(once.message, "该档位已经提现过了");
  EXPECT_EQ(Snapshot(id), before);

  _now += kDay;
  // Levels and videos count per day, so both conditions are met again. What refuses offer 2 below
  // is then its earlier withdrawal.
  PassLevels(id, 3);
  WatchAds(id, 2);
  EXPECT_EQ(Run(Cmd::WithDraw, id, Withdraw(kCash, 1)).error, ServerError::None);
  EXPECT_EQ(Run(Cmd::WithDraw, id, Withdraw(kCash, 2)).error, ServerError::WithdrawRefused);
  EXPECT_EQ(Limits(id, kCash), (std::vector<int>{0, 0, -1}));
}

TEST_F(WithdrawServiceTest, AnAdKeyPaysOnceEvenWhereTheOfferAllowsMore) {
  std::int64_t id = NewPlayer();
  ASSERT_EQ(Run(Cmd::WithDraw, id, Withdraw(kTips, 1, 50, "ad-1")).error, ServerError::None);
  std::string before = Snapshot(id);
  EXPECT_EQ(Run(Cmd::WithDraw, id, Withdraw(kTips, 1, 50, "ad-1")).error, ServerError::WithdrawRefused);
  EXPECT_EQ(Snapshot(id), before);
  EXPECT_EQ(Run(Cmd::WithDraw, id, Withdraw(kTips, 1, 50, "ad-2")).error, ServerError::None);
  // One withdrawal is still left after two payments, so the refusal above came from the repeated
  // key and not from the daily limit.
  EXPECT_EQ(Limits(id, kTips), (std::vector<int>{1}));
}

// [SECTION] Growth

TEST_F(WithdrawServiceTest, GrowthRaisesThePaymentFromLoginsAndVideosWithinItsBudget) {
  std::int64_t id = NewPlayer();
  GrantFen(id, 1000);
  // One login day gives 10 %, one video 5 %.
  Net_CB_WithDrawGrowConfig growth = Read<Net_CB_WithDrawGrowConfig>(Cmd::WithDrawGrowConfig, id);
  EXPECT_EQ(growth.day, 1);
  EXPECT_DOUBLE_EQ(growth.growth, 10);
  // money is what is left of the growth budget in the current window, not what the next payment
  // will add.
  EXPECT_EQ(growth.money, 8);
  WatchAds(id, 1);
  growth = Read<Net_CB_WithDrawGrowConfig>(Cmd::WithDrawGrowConfig, id);
  EXPECT_DOUBLE_EQ(growth.loginGrowth, 10);
  EXPECT_DOUBLE_EQ(growth.videoGrowth, 5);
  EXPECT_DOUBLE_EQ(growth.growth, 15);
  EXPECT_EQ(growth.view, 1);
  // Windows follow the clock's full hours, not the player's first request: at 600 seconds past the
  // hour, 3000 are left.
  EXPECT_EQ(growth.countDown, 3600 - (_now % 3600));

  // 15 % of 50 is 7 of the budget of 8; the next payment gets the 1 left, then nothing.
  EXPECT_EQ(Read<Net_CB_WithDrawTipsData>(Cmd::WithDraw, id, Withdraw(kCash, 3)).money, 57);
  EXPECT_EQ(Read<Net_CB_WithDrawTipsData>(Cmd::WithDraw, id, Withdraw(kCash, 3)).money, 51);
  EXPECT_EQ(Read<Net_CB_WithDrawTipsData>(Cmd::WithDraw, id, Withdraw(kCash, 3)).money, 50);
  EXPECT_EQ(Read<Net_CB_WithDrawGrowConfig>(Cmd::WithDrawGrowConfig, id).money, 0);
  // Only the price leaves the balance; the growth is paid on top.
  EXPECT_EQ(Player(id).fen, 850);
  // A new window brings the budget back.
  _now += 3600;
  EXPECT_EQ(Read<Net_CB_WithDrawGrowConfig>(Cmd::WithDrawGrowConfig, id).money, 8);
}

TEST_F(WithdrawServiceTest, TheLoginWithdrawConfigurationCountsDaysAndVideos) {
  std::int64_t id = NewPlayer();
  WatchAds(id, 1);
  Net_CB_LoginConfig day1 = Read<Net_CB_LoginConfig>(Cmd::LoginWithDrawConfig, id);
  EXPECT_EQ(day1.day, 1);
  EXPECT_EQ(day1.viewAds, 1);
  ASSERT_EQ(day1.withDraws->size(), 2u);
  EXPECT_EQ(day1.withDraws->at(0).needAd, 1);
  EXPECT_EQ(day1.withDraws->at(0).withDrawLimit, 1);
  // The offer for day 2 is listed from the start, but with nothing left until its day comes.
  EXPECT_EQ(day1.withDraws->at(1).withDrawLimit, 0);
  _now += kDay;
  Net_CB_LoginConfig day2 = Read<Net_CB_LoginConfig>(Cmd::LoginWithDrawConfig, id);
  EXPECT_EQ(day2.day, 2);
  // Yesterday's video no longer counts, while the login days add up.
  EXPECT_EQ(day2.viewAds, 0);
  EXPECT_EQ(day2.withDraws->at(1).withDrawLimit, 1);
}

// [SECTION] Payouts and records

TEST_F(WithdrawServiceTest, TheRecordsShowEveryPayoutNewestFirstWithItsStatus) {
  std::int64_t id = NewPlayer();
  GrantFen(id, 1000);
  ASSERT_EQ(Run(Cmd::WithDraw, id, Withdraw(kCash, 3)).error, ServerError::None);
  // Gives the two records different times, so the check of withDrawTime can tell them apart.
  _now += 60;
  UseProvider(std::make_shared<ScriptedPayout>(WithdrawalStatus::Pending));
  Net_CB_WithDrawTipsData pending = Read<Net_CB_WithDrawTipsData>(Cmd::WithDraw, id, Withdraw(kCash, 3));
  EXPECT_EQ(pending.notifyMessage, "提现申请已提交，请等待到账");
  Net_CB_WithdrawRecordConfig records = Read<Net_CB_WithdrawRecordConfig>(Cmd::WithdrawRecord, id);
  ASSERT_EQ(records.withDraws->size(), 2u);
  // Status 1 is a pending payout and 2 a paid one. The pending record comes first because it is
  // newer.
  EXPECT_EQ(records.withDraws->at(0).status, 1);
  // The server's clock runs in seconds, the record in milliseconds.
  EXPECT_EQ(records.withDraws->at(0).withDrawTime, _now * 1000);
  EXPECT_EQ(records.withDraws->at(1).status, 2);
  // The price of 50 plus 10 % growth for one login day.
  EXPECT_EQ(records.withDraws->at(1).withDrawNum, 55);
  EXPECT_GT(records.withDraws->at(0).id, records.withDraws->at(1).id);
}

TEST_F(WithdrawServiceTest, ARefusedPayoutRollsTheWithdrawalBack) {
  std::int64_t id = NewPlayer();
  GrantFen(id, 1000);
  // The test keeps its own pointer so it can read calls after handing the provider over.
  auto provider = std::make_shared<ScriptedPayout>(WithdrawalStatus::Failed);
  UseProvider(provider);
  std::string before = Snapshot(id);
  Outcome out = Run(Cmd::WithDraw, id, Withdraw(kCash, 3));
  EXPECT_EQ(out.error, ServerError::WithdrawRefused);
  EXPECT_EQ(out.message, "提现失败，请稍后再试");
  // The provider was asked once, so the refusal is its answer, and whatever was taken before the
  // call has to be given back.
  EXPECT_EQ(provider->calls, 1);
  EXPECT_EQ(Snapshot(id), before);
  // The growth budget it would have used is still there.
  EXPECT_EQ(Read<Net_CB_WithDrawGrowConfig>(Cmd::WithDrawGrowConfig, id).money, 8);
}

TEST_F(WithdrawServiceTest, ARefusedWithdrawalNeverReachesTheProvider) {
  std::int64_t id = NewPlayer();
  auto provider = std::make_shared<ScriptedPayout>(WithdrawalStatus::Paid);
  UseProvider(provider);
  EXPECT_EQ(Run(Cmd::WithDraw, id, Withdraw(kCash, 3)).error, ServerError::WithdrawRefused);  // no cash
  // The player lacks both the videos and the cash for this offer. NeedsAd shows that the videos
  // are checked first.
  EXPECT_EQ(Run(Cmd::WithDraw, id, Withdraw(kCash, 1)).error, ServerError::NeedsAd);
  EXPECT_EQ(provider->calls, 0);
}

// [SECTION] Concurrency

// Many copies of one request at once, each in its own transaction on the shared file.
std::vector<Outcome> RunAtOnce(WithdrawServiceTest& t, std::function<Outcome()> request, int n) {
  // Sized before the threads start: each writes only its own slot, so no lock is needed and
  // nothing is moved meanwhile.
  std::vector<Outcome> outcomes(static_cast<size_t>(n));
  std::vector<std::thread> threads;
  std::atomic<bool> go{false};
  for (int i = 0; i < n; ++i) {
    // i is copied because the loop goes on changing it. The rest is taken by reference, which
    // holds because the threads are joined before this function returns.
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      outcomes[static_cast<size_t>(i)] = request();
    });
  }
  // Released only once all threads exist, so that the requests overlap instead of running as the
  // threads are created.
  go = true;
  for (std::thread& th : threads) th.join();
  (void)t;
  return outcomes;
}

// Counts the paid outcomes and fails the test for an error other than WithdrawRefused, so a
// storage error under load is not taken for an ordinary refusal.
int CountPaid(const std::vector<Outcome>& outcomes) {
  int paid = 0;
  for (const Outcome& o : outcomes) {
    if (o.error == ServerError::None) {
      ++paid;
    } else {
      EXPECT_EQ(o.error, ServerError::WithdrawRefused) << o.message;
    }
  }
  return paid;
}

TEST_F(WithdrawServiceTest, FiftyDuplicatesOfAOncePerDayWithdrawalPayOnce) {
  std::int64_t id = NewPlayer();
  // Enough cash for 33 payments of 30, so only the daily limit can stop the duplicates.
  GrantFen(id, 1000);
  WatchAds(id, 2);
  auto provider = std::make_shared<ScriptedPayout>(WithdrawalStatus::Paid);
  UseProvider(provider);
  std::string body = Withdraw(kCash, 1);
  std::vector<Outcome> outcomes = RunAtOnce(*this, [&] { return Run(Cmd::WithDraw, id, body); }, 50);
  EXPECT_EQ(CountPaid(outcomes), 1);
  EXPECT_EQ(provider->calls, 1);
  EXPECT_EQ(Player(id).fen, 970);
  EXPECT_EQ(Withdrawals(id).size(), 1u);
}

TEST_F(WithdrawServiceTest, FiftyDuplicatesOfAnUnlimitedWithdrawalPayOnlyWhatTheBalanceHolds) {
  std::int64_t id = NewPlayer();
  // Covers two payments of 50 and leaves 20. Offer 3 has no limit, so the balance alone decides
  // how many pass.
  GrantFen(id, 120);
  auto provider = std::make_shared<ScriptedPayout>(WithdrawalStatus::Paid);
  UseProvider(provider);
  std::string body = Withdraw(kCash, 3);
  std::vector<Outcome> outcomes = RunAtOnce(*this, [&] { return Run(Cmd::WithDraw, id, body); }, 50);
  EXPECT_EQ(CountPaid(outcomes), 2);
  // As many calls as paid outcomes: the 48 refused requests never got as far as the provider.
  EXPECT_EQ(provider->calls, 2);
  EXPECT_EQ(Player(id).fen, 20);
}

}  // namespace
}  // namespace iq_server::test

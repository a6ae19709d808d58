/*
 * Follows money players earn outside the levels: the daily gold pig, hourly production, the payout
 * ranking and barrage, and the invitations that raise production. Helpers write friends and past
 * payouts straight to storage, and tests move _now across hours and days. Reading the production
 * configuration is not passive: it deposits the hour last seen and starts on the current one, so
 * the number and timing of those reads affect the amounts.
 */
#include "server/economy/GoldenpigService.h"
#include "server/economy/ProductionService.h"
#include "server/economy/SocialService.h"

#include <gtest/gtest.h>

#include "protocol/records/Net_CB_Barrage.h"
#include "protocol/records/Net_CB_GoldenpigConfig.h"
#include "protocol/records/Net_CB_InviteConfig.h"
#include "protocol/records/Net_CB_MemberPayslip.h"
#include "protocol/records/Net_CB_ProduceConfig.h"
#include "protocol/records/Net_CB_ProduceRanking.h"
#include "protocol/records/Net_CB_WithDrawHis.h"
#include "protocol/records/Net_CB_WithDrawTipsData.h"
#include "server/Counters.h"
#include "server/economy/EconomyFixture.h"
#include "server/economy/EconomyNames.h"

namespace iq_server::test {
namespace {

class EarningsTest : public EconomyTest {
protected:
  // What the invitation command stores when `friendId` enters the code of `inviterId`.
  void Invite(std::int64_t inviterId, std::int64_t friendId) {
    // The friend's link and the inviter's count are written in one transaction, so both are stored
    // or neither. The empty period makes the count a running total rather than one for a day.
    ASSERT_EQ(_storage->Transact([&](StorageTx& tx) {
      // Dereferenced without a check: friendId must be an existing account.
      Account f = *tx.LoadAccount(friendId);
      f.invitedBy = inviterId;
      Counter n = tx.GetCounter(inviterId, counters::kFriendsInvited, "");
      return tx.SaveProgress(f) && tx.SetCounter(inviterId, counters::kFriendsInvited, "", n.value + 1, _now)
                 ? ServerError::None
                 : ServerError::Storage;
    }),
              ServerError::None);
  }
  // A paid payout recorded `ago` seconds before now.
  void PaidPayout(std::int64_t player, int kind, std::int64_t money, std::int64_t ago) {
    ASSERT_EQ(_storage->Transact([&](StorageTx& tx) {
      Withdrawal w;
      w.accountId = player;
      w.withDrawType = kind;
      // Age and amount keep the slots of one player apart: two payouts of 30 made 500 and 400
      // seconds ago become test#500#30 and test#400#30.
      w.slot = platform::Cat("test#", ago, "#", money);
      w.money = money;
      w.status = WithdrawalStatus::Paid;
      // Backdated, because ranking and barrage choose payouts by time.
      w.createdAt = w.updatedAt = _now - ago;
      return tx.InsertWithdrawal(w) ? ServerError::None : ServerError::Storage;
    }),
              ServerError::None);
  }
  // Puts the whole state in one line for comparison. The call also deposits a finished hour, so it
  // is used below as a step and not just as a check.
  std::string Production(std::int64_t id) {
    Net_CB_ProduceConfig p = Read<Net_CB_ProduceConfig>(Cmd::ProduceConfig, id);
    return platform::Cat("total ", p.totalNum, " money ", p.money, " friends ", p.inviteNum, " expect ", p.expectMoney,
                         " videos ", p.viewLimit, " time ", p.time);
  }
};

// [SECTION] Gold pig

TEST_F(EarningsTest, TheGoldPigOpensAfterTodaysLevelsAndPaysOnceADay) {
  std::int64_t id = NewPlayer(2);
  EXPECT_EQ(Body(Read<Net_CB_GoldenpigConfig>(Cmd::GoldenpigConfig, id)),
            R"({"money":62,"storeMoney":70,"coupon":1,"storeCoupon":2,"hasWithdraw":0,"needLeve":2})");
  PassLevels(id, 1);
  std::string before = Snapshot(id);
  Outcome early = Run(Cmd::GoldenpigWithdraw, id);
  EXPECT_EQ(early.error, ServerError::WithdrawCheck);
  // Two levels are needed and one is passed today, so one is left.
  EXPECT_EQ(early.message, "还差1关领取奖励");
  EXPECT_EQ(Snapshot(id), before);

  PassLevels(id, 1);
  // Read after the levels are passed, so that whatever they paid is not mistaken for the pig's
  // money.
  std::int64_t fen = Player(id).fen;
  ASSERT_EQ(Run(Cmd::GoldenpigWithdraw, id).error, ServerError::None);
  // The pig's money is paid out; the balance is not touched.
  EXPECT_EQ(Player(id).fen, fen);
  std::vector<Withdrawal> ws = Withdrawals(id);
  ASSERT_EQ(ws.size(), 1u);
  EXPECT_EQ(ws[0].withDrawType, kGoldenpigPayoutKind);
  // The amount is the configuration's money, not its storeMoney of 70.
  EXPECT_EQ(ws[0].money, 62);
  EXPECT_EQ(Read<Net_CB_GoldenpigConfig>(Cmd::GoldenpigConfig, id).hasWithdraw, 1);
  EXPECT_EQ(Run(Cmd::GoldenpigWithdraw, id).message, "今日已领取");

  _now += kDay;
  Net_CB_GoldenpigConfig tomorrow = Read<Net_CB_GoldenpigConfig>(Cmd::GoldenpigConfig, id);
  EXPECT_EQ(tomorrow.hasWithdraw, 0);
  // Yesterday's two levels no longer count, so the full two are needed again.
  EXPECT_EQ(tomorrow.needLeve, 2);
}

TEST_F(EarningsTest, TheGoldPigPaysOnlyToWeChat) {
  std::int64_t id = NewPlayer(0, false);
  // Enough levels for the pig, so the missing WeChat login is the only thing left to refuse.
  PassLevels(id, 2);
  EXPECT_EQ(Run(Cmd::GoldenpigWithdraw, id).message, "请先登录微信再提现");
  EXPECT_TRUE(Withdrawals(id).empty());
}

// [SECTION] Production

TEST_F(EarningsTest, AnHourProducesWhenTheNextBeginsRaisedByFriendsAndGrowthVideos) {
  std::int64_t id = NewPlayer();
  _now += 600;
  // 600 seconds into the hour leaves 3000. The base amount is 10.
  EXPECT_EQ(Production(id), "total 0 money 0 friends 0 expect 10 videos 2 time 3000");
  WatchAds(id, 1, "ProductionGrow");
  WatchAds(id, 1, "DoubleReward");  // not a growth video
  // One growth video adds 3. Both videos moved the clock, 30 seconds each, hence 2940.
  EXPECT_EQ(Production(id), "total 0 money 0 friends 0 expect 13 videos 1 time 2940");
  Invite(id, NewPlayer());
  // A friend adds 5, taking 13 to 18, and takes no time.
  EXPECT_EQ(Production(id), "total 0 money 0 friends 1 expect 18 videos 1 time 2940");
  WatchAds(id, 2, "ProductionGrow");  // only one more counts this hour
  // Two videos watched but one slot left, so 18 rises by 3 to 21 and not by 6.
  EXPECT_EQ(Production(id), "total 0 money 0 friends 1 expect 21 videos 0 time 2880");

  _now += 3600;
  // The finished hour deposits its 21. The new one starts at 15, the base 10 plus 5 for the
  // friend, because growth videos last only for their hour.
  EXPECT_EQ(Production(id), "total 21 money 21 friends 1 expect 15 videos 2 time 2880");
  // Hours away produce nothing: only the hour last seen is deposited.
  _now += 3 * 3600;
  // Only the 15 of the hour last seen is added, making 36; counting all three hours would give 66.
  EXPECT_EQ(Production(id), "total 36 money 36 friends 1 expect 15 videos 2 time 2880");
  // Friends beyond the counted ones raise nothing.
  Invite(id, NewPlayer());
  Invite(id, NewPlayer());
  // Three friends are invited by now, but 20 is 10 plus twice 5, so two of them count.
  EXPECT_EQ(Read<Net_CB_ProduceConfig>(Cmd::ProduceConfig, id).expectMoney, 20);
}

TEST_F(EarningsTest, ProductionIsWithdrawnWholeOnceItReachesTheMinimum) {
  std::int64_t id = NewPlayer();
  // Opens the first hour. Without a read here there would be no seen hour to deposit later.
  Production(id);
  _now += 3600;
  EXPECT_EQ(Read<Net_CB_ProduceConfig>(Cmd::ProduceConfig, id).money, 10);
  std::string before = Snapshot(id);
  Outcome early = Run(Cmd::ProduceWithDraw, id);
  EXPECT_EQ(early.error, ServerError::WithdrawCheck);
  // 0.25 yuan is 25 fen, and only 10 are there.
  EXPECT_EQ(early.message, "满足0.25元才可以提现哦，请继续努力吧");
  EXPECT_EQ(Snapshot(id), before);

  _now += 2 * 3600;
  // Deposits the second 10 and opens the current hour, as the time between produced nothing. One
  // hour later the withdrawal deposits the third 10 itself before paying, which gives 30.
  Production(id);
  _now += 3600;
  Net_CB_WithDrawTipsData paid = Read<Net_CB_WithDrawTipsData>(Cmd::ProduceWithDraw, id);
  EXPECT_EQ(paid.money, 30);
  EXPECT_EQ(Read<Net_CB_ProduceConfig>(Cmd::ProduceConfig, id).money, 0);
  // Withdrawing empties money but not totalNum, which keeps the sum of all deposits.
  EXPECT_EQ(Read<Net_CB_ProduceConfig>(Cmd::ProduceConfig, id).totalNum, 30);

  Net_CB_WithDrawHis his = Read<Net_CB_WithDrawHis>(Cmd::ProduceWithDrawHis, id);
  ASSERT_EQ(his.withDraws->size(), 1u);
  EXPECT_EQ(his.withDraws->at(0).withDrawNum, 30);
  EXPECT_EQ(his.withDraws->at(0).status, 2);
  // Storage times are in seconds and the game's are in milliseconds.
  EXPECT_EQ(his.withDraws->at(0).withDrawTime, _now * 1000);
  Net_CB_MemberPayslip slips = Read<Net_CB_MemberPayslip>(Cmd::ProducePayslip, id);
  ASSERT_EQ(slips.withDraws->size(), 1u);
  EXPECT_EQ(slips.withDraws->at(0).nickName, Player(id).nickname);
}

// [SECTION] Ranking, barrage, invitations

TEST_F(EarningsTest, TheRankingSumsTodaysProductionPayoutsAndPaysItsBonusByPlace) {
  std::int64_t a = NewPlayer();
  std::int64_t b = NewPlayer();
  std::int64_t c = NewPlayer();
  PaidPayout(a, kProducePayoutKind, 30, 500);
  PaidPayout(a, kProducePayoutKind, 30, 400);
  PaidPayout(b, kProducePayoutKind, 50, 300);
  PaidPayout(c, kProducePayoutKind, 40, 200);
  PaidPayout(c, kProducePayoutKind, 500, 2 * kDay);      // not today
  PaidPayout(b, kGoldenpigPayoutKind, 500, 100);         // not production
  Net_CB_ProduceRanking ranking = Read<Net_CB_ProduceRanking>(Cmd::ProduceRanking, c);
  // Today's sums are 60 for a, 50 for b and 40 for c, and two places are shown. Had the old payout
  // or the gold pig one counted, c would have 540 and b 550, and either would lead.
  ASSERT_EQ(ranking.withDraws->size(), 2u);
  // The reader is c, who is not listed: the ranking is the same kind of list whoever asks.
  EXPECT_EQ(ranking.withDraws->at(0).nickName, Player(a).nickname);
  EXPECT_EQ(ranking.withDraws->at(0).inviteCode, Player(a).inviteCode);
  EXPECT_EQ(ranking.withDraws->at(0).withDrawNum, 60);
  EXPECT_FLOAT_EQ(ranking.withDraws->at(0).rate, 30);
  EXPECT_EQ(ranking.withDraws->at(1).nickName, Player(b).nickname);
  EXPECT_FLOAT_EQ(ranking.withDraws->at(1).rate, 20);
}

TEST_F(EarningsTest, TheBarrageShowsTheNewestPayoutsOfTheWindow) {
  std::int64_t a = NewPlayer();
  std::int64_t b = NewPlayer();
  PaidPayout(a, 3, 10, 700);
  PaidPayout(b, 7, 20, 500);
  PaidPayout(a, kGoldenpigPayoutKind, 30, 300);
  PaidPayout(b, kProducePayoutKind, 40, 100);
  PaidPayout(a, 3, 50, 50);
  Net_CB_Barrage barrage = Read<Net_CB_Barrage>(Cmd::ProduceLastHour, a);
  std::vector<int> amounts;
  for (const WithDrawRank& r : *barrage.withDraws) amounts.push_back(r.withDrawNum);
  // Newest first across different payout kinds. Those made 50, 100 and 300 seconds ago appear,
  // those of 500 and 700 do not.
  EXPECT_EQ(amounts, (std::vector<int>{50, 40, 30}));
  EXPECT_EQ(barrage.withDraws->at(1).nickName, Player(b).nickname);
  EXPECT_EQ(barrage.withDraws->at(0).withDrawTime, (_now - 50) * 1000);
}

TEST_F(EarningsTest, TheInvitationConfigurationShowsTheInviterAndTheFriends) {
  std::int64_t inviter = NewPlayer();
  std::int64_t player = NewPlayer();
  // Without an inviter, parentUser is still an object with empty strings, not null.
  EXPECT_EQ(Body(Read<Net_CB_InviteConfig>(Cmd::InviteConfig, player)),
            R"({"parentUser":{"nickName":"","headImgUrl":"","invitationCode":""},"friendNum":0})");
  Invite(inviter, player);
  Net_CB_InviteConfig mine = Read<Net_CB_InviteConfig>(Cmd::InviteConfig, player);
  // Stops the test before the dereferences below if the field is absent.
  ASSERT_TRUE(mine.parentUser);
  EXPECT_EQ(mine.parentUser->nickName, Player(inviter).nickname);
  EXPECT_EQ(mine.parentUser->headImgUrl, Player(inviter).headImage);
  EXPECT_EQ(mine.parentUser->invitationCode, Player(inviter).inviteCode);
  // Seen from the other side: the inviter's number comes from the counter that Invite raised.
  EXPECT_EQ(Read<Net_CB_InviteConfig>(Cmd::InviteConfig, inviter).friendNum, 1);
}

}  // namespace
}  // namespace iq_server::test

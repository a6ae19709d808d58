/*
 * Runs the player model against scripted replies and checks what it sends, keeps and saves. A test
 * queues replies per command with Answer(), calls a method through Model(), steps frames with
 * Until() or PumpUntilIdle(), and then compares the `sent` list, the model's getters, the save
 * record and the text on disk. Replies are used in the order given and the last one serves further
 * requests, so the order in each list is part of the test. The cases run from the log-in sequence
 * through remote configuration and balances to withdrawals, video red packets and milestones.
 */
#include "net/GL_PlayerData.h"

#include <gtest/gtest.h>

#include <cmath>

#include "config/AppSetting.h"
#include "net/PlayerModelFixture.h"
#include "platform/Time.h"
#include "save/GL_Time.h"

using platform::Log;
using platform::LogLevel;

namespace {

class GL_PlayerDataTest : public nettest::PlayerModelFixture {
protected:
  // Strength 30 lies above the cap of 25 that the model applies, and userLevel 7 is the level a
  // completed start-up must report.
  static constexpr const char* kSystem =
      R"({"coupon":12345,"strength":30,"userLevel":7,"bogus":250,"viewAds":2,"userDayLevel":3,"playerLayer":2})";
  // The first offer has no withdrawals left and the second has two, so the withdraw target taken
  // from this list is id 2, at 68000.
  static constexpr const char* kOffers =
      R"({"couponWithDraws":[{"id":1,"withDrawLimit":0,"coupon":38000},{"id":2,"withDrawLimit":2,"coupon":68000}]})";
  // Milestone 1 is claimed and milestone 2 is not, which makes the second entry the current one.
  static constexpr const char* kMilestones =
      R"({"mileposts":[{"id":1,"level":5,"status":1},{"id":2,"level":10,"status":0}],"lastGroupLevel":1})";

  // What a server that knows every start-up configuration answers.
  void AnswerStartUpConfigurations() {
    Answer(Cmd::WithDrawConfig, {Ok(kOffers)});
    Answer(Cmd::MilestoneConfig, {Ok(kMilestones)});
    Answer(Cmd::PlayerControl, {Ok(R"({"milepost":1,"newWin":1,"hasBougs":1,"growth":1,"production":1})")});
  }
  // An empty nickname is the plain guest case and leaves the stored profile alone; a given one
  // makes the same reply replace it.
  static std::string Guest(const std::string& secret, const std::string& nickname = "") {
    return Ok(R"({"nickname":")" + nickname + R"(","icon":"http://127.0.0.1/h.png","invitationCode":"C7",)"
              R"("invitationUrl":"http://127.0.0.1/i","channel":1,"usersecret":")" + secret + R"("})");
  }
};

// [SECTION] Log-in sequence

TEST_F(GL_PlayerDataTest, AFirstStartLogsInAsAGuestUntilAnsweredThenFetchesEveryStartUpConfiguration) {
  // Each list starts with a failed exchange, so both commands have to be sent a second time before
  // the start-up can go on.
  Answer(Cmd::LoginGuest, {"500", Guest("us-new")});
  Answer(Cmd::SystemConfig, {"500", Ok(kSystem)});
  AnswerStartUpConfigurations();
  int ready = 0;
  Log::Capture quiet;
  Model().LoginWaitData([&] { ++ready; });
  // PlayerControl is the last entry of the expected list; waiting for it as well as for the
  // callback means the whole sequence has gone out before it is compared.
  ASSERT_TRUE(Until([&] { return ready == 1 && Count("PlayerControl") == 1; }));

  // The order is part of the contract: two log-ins, two system requests, a third as the refresh,
  // then the configurations by kind number.
  const std::vector<std::string> want = {
      "LoginGuest",       "LoginGuest",       "SystemConfig",     "SystemConfig",     "SystemConfig",
      "WithDrawConfig:7", "WithDrawConfig:1", "WithDrawConfig:3", "VideoRedConfig:1", "VideoRedConfig:2",
      "VideoRedConfig:3", "VideoRedConfig:4", "VideoRedConfig:5", "WithDrawConfig:6", "MilestoneConfig",
      "PlayAd",           "WithDrawConfig:8", "LoginWithDrawConfig", "PlayerControl"};
  EXPECT_EQ(sent, want) << "each unanswered request again after 5 s, then the first refresh";
  EXPECT_EQ(Model().UserSecret(), "us-new");
  EXPECT_NE(Stored().find("us-new"), std::string::npos) << "the new secret is on disk at once";
  EXPECT_FALSE(Model().IsLoginWeChat()) << "a guest reply without a nickname binds no profile";
  ASSERT_NE(Model().GetPlayerCostState(), nullptr);
  EXPECT_EQ(Model().CurLevel(), 7);

  // The condition can't come true, so this simply runs 400 steps. Ten seconds over 400 steps is 25
  // ms each, long enough for two rounds of a five-second repetition to show up.
  Until([] { return false; }, 400);  // ten more seconds: nothing repeats once answered
  EXPECT_EQ(sent.size(), want.size());
  EXPECT_EQ(ready, 1);
}

TEST_F(GL_PlayerDataTest, AStoredSecretSkipsTheGuestLogin) {
  // The secret has to be in the record before LoginWaitData() runs, because its presence decides
  // whether the sequence begins with LoginGuest or with SystemConfig.
  Record()._userSecret = "us-kept";
  Answer(Cmd::SystemConfig, {Ok(kSystem)});
  AnswerStartUpConfigurations();
  bool ready = false;
  Log::Capture quiet;
  Model().LoginWaitData([&] { ready = true; });
  ASSERT_TRUE(Until([&] { return ready; }));
  EXPECT_EQ(Count("LoginGuest"), 0u);
  EXPECT_EQ(sent.front(), "SystemConfig");
  EXPECT_EQ(Model().UserSecret(), "us-kept");
}

TEST_F(GL_PlayerDataTest, TheStartUpWaitsNoLongerThanFiveSecondsForMissingConfigurations) {
  Record()._userSecret = "us-kept";
  Answer(Cmd::SystemConfig, {Ok(kSystem)});
  Answer(Cmd::WithDrawConfig, {Ok(kOffers)});
  // The envelope is good but its data is a list where an object is needed, so the milestone
  // configuration stays missing however often it is asked for.
  Answer(Cmd::MilestoneConfig, {Ok("[]")});  // never usable
  bool ready = false;
  Log::Capture quiet;
  Model().LoginWaitData([&] { ready = true; });
  ASSERT_TRUE(Until([&] { return Model().SystemConfig() != nullptr; }));
  // Time is taken from the moment the system configuration is there. The callback must then come
  // between 5.0 and 5.5 seconds later, although one configuration never became usable.
  const double answered = platform::Time::GameTime();
  ASSERT_TRUE(Until([&] { return ready; }));
  EXPECT_GE(platform::Time::GameTime() - answered, 5.0);
  EXPECT_LT(platform::Time::GameTime() - answered, 5.5);
}

TEST_F(GL_PlayerDataTest, AGuestReplyThatCannotBeUsedChangesNothingAndTheLoginGoesOn) {
  // A profile is stored beforehand so that an unusable or nameless guest reply that overwrote it
  // would be noticed.
  Record()._weChatInfo = SWeChatArchiveInfo{"老王", "http://127.0.0.1/w.png", "C1", "http://127.0.0.1/u"};
  // In order: no secret at all, data that is a string, an empty secret, an envelope cut short, and
  // finally a usable reply. The first four must each lead to another LoginGuest, five in all.
  Answer(Cmd::LoginGuest, {Ok("{}"), Ok(R"("nope")"), Ok(R"({"usersecret":""})"), R"({"code":200,"data":{"user)",
                           Guest("us-good")});
  Log::Capture capture;
  Model().LoginWaitData({});
  // At a five-second repetition four failed log-ins take about 20 seconds, some 800 steps of 25
  // ms, so 3000 steps leave ample room.
  ASSERT_TRUE(Until([] { return !GL_PlayerData::instance().UserSecret().empty(); }, 3000));
  EXPECT_EQ(Model().UserSecret(), "us-good");
  EXPECT_EQ(Count("LoginGuest"), 5u);
  size_t ignored = 0;
  // Comparing the position with 3 accepts the message only right behind a three-character prefix,
  // not somewhere inside another line.
  for (const platform::LogLine& line : capture.Lines()) ignored += line.text.find("LoginGuest: reply ignored") == 3;
  EXPECT_EQ(ignored, 3u) << "one line for each unusable reply (the cut one is the pipeline's)";
  EXPECT_EQ(Model().WeChatName(), "老王") << "a guest reply without a nickname keeps the stored profile";
}

TEST_F(GL_PlayerDataTest, AGuestReplyWithANicknameReplacesTheStoredProfile) {
  Record()._weChatInfo = SWeChatArchiveInfo{"老王", "http://127.0.0.1/w.png", "C1", "http://127.0.0.1/u"};
  Answer(Cmd::LoginGuest, {Guest("us-2", "小李")});
  Log::Capture quiet;
  Model().SendLoginGuest();
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(Model().WeChatName(), "小李");
  EXPECT_EQ(Model().InvitationCode(), "C7");
  // The profile gives the icon as the name of its cache file, derived from the address, and not as
  // the address itself.
  EXPECT_EQ(Model().WeChatIcon(), GL_ServerCommunication::TextureCacheName("http://127.0.0.1/h.png"));
  EXPECT_NE(Stored().find("小李"), std::string::npos);
}

TEST_F(GL_PlayerDataTest, ManyRequestsMeetingAForgottenPlayerMakeOneNewGuestAccount) {
  // A reply with code 302 reaches the model through this hook, which is how a forgotten player
  // gets a new account.
  NetHooks::loginGuest = [] { GL_PlayerData::instance().SendLoginGuest(); };
  Record()._userSecret = "us-forgotten";
  const std::string forgotten = R"({"code":302,"message":"token"})";
  // Three requests are under way at once and each meets a 302, so the hook is called repeatedly.
  // Only one LoginGuest may result; the fourth reply is for the configuration request that follows
  // the new log-in.
  Answer(Cmd::SystemConfig, {forgotten, forgotten, forgotten, Ok(kSystem)});
  Answer(Cmd::LoginGuest, {Guest("us-fresh")});
  Log::Capture quiet;
  for (int i = 0; i < 3; ++i) Model().GetSystemConfig({}, false);
  ASSERT_TRUE(Until([] { return GL_PlayerData::instance().SystemConfig() != nullptr; }));
  EXPECT_EQ(Count("LoginGuest"), 1u);
  EXPECT_EQ(Model().UserSecret(), "us-fresh");
  // Steps past the repetition interval, so a second request after the log-in would raise the count
  // above 3 + 1 = 4.
  Until([] { return false; }, 400);
  EXPECT_EQ(Count("SystemConfig"), 4u) << "the configuration after the new login is asked for until answered, once";
}

// [SECTION] Remote configuration

TEST_F(GL_PlayerDataTest, TheApplicationControlIsAskedForUntilAUsableReplyAndRunsItsActionOnce) {
  // `isNotice` is the value expected after the reply. The server sends 2 in both cases, but with
  // ads skipped the model keeps reporting 1.
  struct Case {
    bool skipAd;
    int isNotice;
  };
  for (Case c : {Case{false, 2}, Case{true, 1}}) {
    SCOPED_TRACE(c.skipAd);
    // A new instance brings back the local defaults and a false HasAppControlReply(); otherwise
    // the second case would count the first case's reply as its own.
    GL_PlayerData::ResetInstanceForTests();  // the earlier case's repetition ended with its reply
    AppSetting::IsSkipAD = c.skipAd;
    EXPECT_EQ(Model().AppControlConfig().isNotice, 1) << "the local one before any reply";
    EXPECT_EQ(Model().AppControlConfig().isRealname, 1);
    // The first reply lacks isRealname and is not usable, so the request must be repeated until
    // the second, complete one arrives.
    Answer(Cmd::AppControl, {Ok(R"({"isNotice":2})"), Ok(R"({"isNotice":2,"isRealname":2})")});
    int actions = 0;
    Log::Capture quiet;
    Model().GetAppControl([&] { ++actions; });
    ASSERT_TRUE(Until([] { return GL_PlayerData::instance().HasAppControlReply(); }));
    // 250 steps of 25 ms are 6.25 seconds, more than one repetition interval, so a request or
    // action that still repeated would be seen.
    Until([] { return false; }, 250);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Model().AppControlConfig().isNotice, c.isNotice);
    EXPECT_EQ(Model().AppControlConfig().isRealname, 2);
  }
  // The flag is static and doesn't go away with the model instance, so it is set back once the
  // loop is done.
  AppSetting::IsSkipAD = false;
}

TEST_F(GL_PlayerDataTest, TheApplicationConfigurationIsKeptInTheSaveAndReportsItsEntryMode) {
  // The failed first exchange must not reach the callback: `heard` ends up with the single value
  // 2, taken from isClean of the second reply.
  Answer(Cmd::AppConfig, {"500", Ok(R"({"isClean":2,"isNotice":1,"isLogout":1,"qqKey":"k"})")});
  std::vector<int> heard;
  Log::Capture quiet;
  Model().GetAppConfig([&](int isClean) { heard.push_back(isClean); });
  ASSERT_TRUE(Until([&] { return !heard.empty(); }));
  EXPECT_EQ(heard, std::vector<int>{2});
  ASSERT_TRUE(Model().AppConfig);
  EXPECT_EQ(Model().AppConfig->qqKey, "k");
  EXPECT_EQ(Record().checker, 1);
  EXPECT_TRUE(GL_CoreData::instance().IsSave());
  EXPECT_EQ(Count("AppConfig"), 2u);
}

TEST_F(GL_PlayerDataTest, ACachedReplyThatCannotBeReadKeepsTheLastGoodOne) {
  // Three kinds of data: a bare number counts as no configuration but still runs the callback, an
  // object is stored, and a list is unreadable, which keeps the stored object and skips the
  // callback.
  Answer(Cmd::ProduceConfig, {"{\"code\":200,\"data\":7}", Ok(R"({"totalNum":3,"time":90})"), Ok("[1]")});
  int actions = 0;
  Log::Capture quiet;
  // Each request finishes before the next starts, so the replies are met in order and every
  // callback belongs to a known reply.
  for (int i = 0; i < 3; ++i) {
    Model().GetProduceConfig([&] { ++actions; });
    ASSERT_TRUE(PumpUntilIdle());
    if (i == 0) {
      EXPECT_FALSE(Model().NetCbProduceConfig) << "nothing to keep: stored as absent";
      EXPECT_EQ(actions, 1);
    }
  }
  ASSERT_TRUE(Model().NetCbProduceConfig);
  EXPECT_EQ(Model().ProduceTime(), 90) << "the unreadable third reply kept the second";
  EXPECT_EQ(actions, 2) << "and ran no callback";
}

TEST_F(GL_PlayerDataTest, AWeChatLoginReplyBindsTheProfileOnlyWhenItNamesThePlayer) {
  Log::Capture quiet;
  // Empty text, text that is not JSON, an empty nickname and a list all fail to name a player.
  for (const char* bad : {"", "not json", R"({"nickname":""})", "[]"}) {
    Model().CB_WeChatLoginSuccess(bad);
    EXPECT_FALSE(Model().IsLoginWeChat()) << bad;
  }
  EXPECT_EQ(Stored(), "") << "nothing was written for them";
  // The icon and the address are empty here and the binding still happens; the nickname decides.
  Model().CB_WeChatLoginSuccess(R"({"nickname":"微信玩家","icon":"","invitationCode":"8","invitationUrl":""})");
  EXPECT_TRUE(Model().IsLoginWeChat());
  EXPECT_NE(Stored().find("微信玩家"), std::string::npos) << "the binding is on disk at once";
}

// [SECTION] Balances and counters

TEST_F(GL_PlayerDataTest, BalancesReadTheSystemConfigurationAndTheCapsHold) {
  EXPECT_EQ(Model().CurLevel(), 1) << "the save record's level before any configuration";
  EXPECT_EQ(Model().Coin(), 0);
  Net_CB_SystemConfig config;
  config.strength = 30;
  config.userLevel = 4;
  Model().CB_SystemConfig(config);
  // Strength() must be called before the stored value is looked at below, since it is the read
  // that cuts 30 to 25 and writes it back.
  EXPECT_EQ(Model().Strength(), 25);
  EXPECT_EQ(Model().SystemConfig()->strength, 25) << "reading stores the cap back";
  Model().SetStrength(40);
  EXPECT_EQ(Model().Strength(), 25);
  Model().SetUserDayLevel(-3);
  EXPECT_EQ(Model().UserDayLevel(), 0);
  // The fraction is cut, not rounded: 150.9 becomes 150, and the converted amount is 150 / 100 =
  // 1.5.
  Model().SetBogus(150.9f);
  EXPECT_EQ(Model().Bogus(), 150.0f);
  EXPECT_FLOAT_EQ(Model().Bogus_Convert(), 1.5f);
  // The new level must reach the save record as well as the value CurLevel() returns.
  Model().SetCurLevel(9);
  EXPECT_EQ(Record()._levelIndex, 9);
  EXPECT_EQ(Model().CurLevel(), 9);

  struct Case {
    int coins;
    float yuan;
  };
  // 100000 coins make 1 yuan and the result is cut to two decimals: 12345 gives 0.12345 and so
  // 0.12, while 999 gives 0.00999 and so 0, where rounding would give 0.01.
  for (Case c : {Case{999, 0}, Case{100000, 1}, Case{12345, 0.12f}}) {
    Model().SetCoin(c.coins);
    EXPECT_FLOAT_EQ(Model().Coin_RMB(), c.yuan) << c.coins;
  }
}

TEST_F(GL_PlayerDataTest, ThePassiveAdCounterFollowsTheLevelAndTheLastEcpm) {
  struct Case {
    int level;
    float ecpm;
    int threshold;
  };
  // At level 10 an eCPM of 10, 30 and 60 needs 3, 4 and 5 calls, and an eCPM of 0 needs 5 like the
  // highest. Level 22 raises the 3 for eCPM 10 to 4.
  const Case cases[] = {{10, 30, 4}, {10, 0, 5}, {10, 10, 3}, {10, 60, 5}, {22, 10, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << ", eCPM " << c.ecpm);
    Model().SetCurLevel(c.level);
    GL_CoreData::instance().Set_adECPM(c.ecpm);
    // Resets the counter, which the previous case left in the due state; without it the loop below
    // would end at its first call.
    EXPECT_TRUE(Model().IsPlayIdiomConjCoinRewardAD(true, false));
    // Counts only the calls that answer false. The call that answers true is the threshold itself,
    // hence calls + 1: for 3 the answers are false, false, true. The bound of 10 ends the loop if
    // the ad never becomes due.
    int calls = 0;
    while (!Model().IsPlayIdiomConjCoinRewardAD(false, true)) ASSERT_LT(++calls, 10);
    EXPECT_EQ(calls + 1, c.threshold);
    EXPECT_TRUE(Model().IsPlayIdiomConjCoinRewardAD(false, true)) << "stays due until the next reset";
  }
  Model().AppConfig = Net_CB_AppConfig{};
  // With isPassive at 1 the answer is false even for the arguments that ask for a reset.
  Model().AppConfig->isPassive = 1;
  EXPECT_FALSE(Model().IsPlayIdiomConjCoinRewardAD(true, true));
}

TEST_F(GL_PlayerDataTest, MinIndexCountsDistinctRanksAtTheirFirstPlace) {
  // The result counts from 1, leaving 0 for a value that is not in the list. In {5, 5, 3, 9} both
  // fives share rank 1, so 3 has rank 2 although it stands third.
  EXPECT_EQ(GL_PlayerData::MinIndex({5, 5, 3, 9}, 3), 2);
  EXPECT_EQ(GL_PlayerData::MinIndex({5, 5, 3, 9}, 9), 3);
  EXPECT_EQ(GL_PlayerData::MinIndex({5, 5, 3, 9}, 4), 0);
  EXPECT_EQ(GL_PlayerData::MinIndex({}, 1), 0);
}

// [SECTION] Withdraw configurations, video red packets, milestones

TEST_F(GL_PlayerDataTest, TheWithdrawTargetIsTheFirstOfferWithWithdrawalsLeft) {
  EXPECT_FALSE(Model().IsEnoughCoin()) << "no target yet";
  Log::Capture quiet;
  Model().RefreshWithDrawConfig(EWithDrawType::DailyWithDraw, kOffers);
  ASSERT_NE(Model().GetWithDrawTarget(EWithDrawType::DailyWithDraw), nullptr);
  EXPECT_EQ(Model().GetWithDrawTarget(EWithDrawType::DailyWithDraw)->id, 2);

  // Neither offer has withdrawals left, so the list is replaced but the target is not: it still is
  // id 2, which the stored list no longer contains.
  Model().RefreshWithDrawConfig(EWithDrawType::DailyWithDraw,
                                R"({"couponWithDraws":[{"id":3,"withDrawLimit":0},{"id":4,"withDrawLimit":-1}]})");
  EXPECT_EQ(Model().GetWithDrawConfig(EWithDrawType::DailyWithDraw)->couponWithDraws->size(), 2u);
  EXPECT_EQ(Model().GetWithDrawTarget(EWithDrawType::DailyWithDraw)->id, 2) << "-1 does not count; the old target stays";
  Model().RefreshWithDrawConfig(EWithDrawType::DailyWithDraw, "{}");
  EXPECT_EQ(Model().GetWithDrawConfig(EWithDrawType::DailyWithDraw)->couponWithDraws->at(0).id, 3)
      << "an unreadable list leaves the last one";

  Net_CB_SystemConfig config;
  // Exactly the target's amount is enough, and one coin less is not. The target is still the 68000
  // offer of the first list.
  config.coupon = 68000;
  Model().CB_SystemConfig(config);
  EXPECT_TRUE(Model().IsEnoughCoin());
  Model().SetCoin(67999);
  EXPECT_FALSE(Model().IsEnoughCoin());
}

TEST_F(GL_PlayerDataTest, OfTwoRequestsForOneWithdrawKindOnlyTheSecondActionRunsOnce) {
  Answer(Cmd::WithDrawConfig, {Ok(kOffers), Ok("[]")});
  std::vector<int> ran;
  Log::Capture quiet;
  Model().SendWithDrawConfig(EWithDrawType::Normal, [&] { ran.push_back(1); });
  // There is one callback place per kind, so this call replaces the first action before any reply
  // is in. The first reply runs action 2 and empties the place, and the second reply finds nothing
  // to run.
  Model().SendWithDrawConfig(EWithDrawType::Normal, [&] { ran.push_back(2); });
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(ran, std::vector<int>{2});
  Model().SendWithDrawConfig(EWithDrawType::Normal, [&] { ran.push_back(3); });
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(ran, (std::vector<int>{2, 3})) << "released also for a list that cannot be read";
}

TEST_F(GL_PlayerDataTest, VideoRedPacketsGetASlotEachAndACoolDownFromTheirConfiguration) {
  // A save with two slots is extended to six; the stored times stay and the added slots hold -1.
  Record()._videoRedpackNextGetTime = {12.5, 40};
  Model().InitVideoRedpack();
  EXPECT_EQ(Record()._videoRedpackNextGetTime, (std::vector<double>{12.5, 40, -1, -1, -1, -1}));
  // The type's number is its slot index, as DragRedpack reading 40 from slot 1 shows. None and a
  // number past the last slot read as -1.
  EXPECT_EQ(Model().GetVideoRedpackCD(EVideoRedpackType::None), -1);
  EXPECT_EQ(Model().GetVideoRedpackCD(static_cast<EVideoRedpackType>(7)), -1);
  EXPECT_EQ(Model().GetVideoRedpackCD(EVideoRedpackType::DragRedpack), 40);

  Answer(Cmd::VideoRedConfig, {Ok(R"({"intervalTime":600,"videoRedLimit":5})"), Ok("{}")});
  int released = 0;
  Log::Capture quiet;
  Model().SendVideoRedpackConfig(EVideoRedpackType::WithdrawRedpack, [&] { ++released; });
  ASSERT_TRUE(PumpUntilIdle());
  // The clock is held still so that `now` and the time read inside SetVideoRedpackCD() are the
  // same instant, which lets the sum with the 600-second interval be compared exactly.
  GL_Time::SetClockOverride(DateTime(2024, 6, 1, 8, 0, 0));
  const double now = GL_Time::instance().CalculateSeconds(DateTimeKind::Local);
  Model().SetVideoRedpackCD(EVideoRedpackType::WithdrawRedpack);
  GL_Time::ClearClockOverride();
  EXPECT_EQ(Record()._videoRedpackNextGetTime[2], now + 600);
  EXPECT_TRUE(GL_CoreData::instance().IsSave());

  // The second reply is an empty object: the waiting callback must still be released, while the
  // stored configuration with its limit of 5 stays.
  Model().SendVideoRedpackConfig(EVideoRedpackType::WithdrawRedpack, [&] { ++released; });
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(released, 2) << "an unreadable configuration still releases the callback";
  EXPECT_EQ(Model().GetVideoRedpackConfig(EVideoRedpackType::WithdrawRedpack)->videoRedLimit, 5);
}

TEST_F(GL_PlayerDataTest, TheCurrentMilestoneIsTheFirstNotClaimed) {
  int lastLevel = -7;
  EXPECT_EQ(Model().GetMilestoneInfo(lastLevel), -1) << "no configuration";
  Answer(Cmd::MilestoneConfig, {Ok(kMilestones), Ok(R"({"mileposts":[{"id":1,"status":1}],"lastGroupLevel":0})")});
  Log::Capture quiet;
  Model().GetMilestoneConfig({});
  ASSERT_TRUE(PumpUntilIdle());
  // The result is a zero-based position, so 1 is the milestone with id 2. The level handed back is
  // the 5 of the entry before it, not lastGroupLevel.
  EXPECT_EQ(Model().GetMilestoneInfo(lastLevel), 1);
  EXPECT_EQ(lastLevel, 5) << "the level of the milestone before it";
  Model().GetMilestoneConfig({});
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(Model().GetMilestoneInfo(lastLevel), -1) << "every milestone claimed";
}

}  // namespace

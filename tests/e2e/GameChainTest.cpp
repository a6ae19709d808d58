// A player's requests end to end: the game's records through its pipeline, wrapped and signed by
// the desktop SDK, answered by the embedded server, read back by the game; what the game then
// holds is checked against what the server stored.

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SUIFW/UI_HintMessage.h"
#include "e2e/GameChainFixture.h"
#include "protocol/records/Net_CB_Reward.h"
#include "protocol/records/Net_CB_SystemConfig.h"
#include "protocol/records/Net_CB_WeChatLogin.h"
#include "protocol/records/Net_CB_WithDrawTipsData.h"
#include "protocol/records/Net_CB_WithdrawRecordConfig.h"
#include "protocol/records/Net_Rq_Upgrad.h"
#include "protocol/records/Net_Rq_UpgradeDouble.h"
#include "protocol/records/Net_WeChatLogin.h"
#include "protocol/records/Net_WithDraw.h"
#include "protocol/EItemType.h"
#include "save/GL_PlayerPrefs.h"
#include "sdk/GL_AD_Interface.h"
#include "sdk/GL_AD_Logic.h"
#include "server/ServerApp.h"
#include "server/economy/EconomyConfig.h"
#include "protocol/EWithDrawType.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace e2etest {
namespace {

constexpr int kUpgradeType = 3;  // what the game sends for every settled level

// The rules the embedded server runs on.
const iq_server::EconomyConfig& Economy() {
  // Loaded once, on the first call, and shared by the tests after it. The fixture's rules file is
  // this same file with only appControl and appConfig changed, so the level amounts and withdrawal
  // offers read here are those the server uses.
  static const iq_server::EconomyConfig config = [] {
    auto loaded = iq_server::LoadEconomyConfig(iq_server::DefaultEconomyConfig());
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    return loaded.ok() ? loaded.value() : iq_server::EconomyConfig{};
  }();
  return config;
}

// The type and id must both exist in the shipped rules, since the search result is dereferenced as
// it is.
const iq_server::WithdrawOffer& Offer(EWithDrawType type, int id) {
  const auto& offers = Economy().withdraw.offers.at(static_cast<int>(type));
  return *std::find_if(offers.begin(), offers.end(), [id](const auto& o) { return o.id == id; });
}

// Adds one typed helper for each request these tests send. A helper returns nullopt when the
// server refuses, because a refusal brings no callback; that is what the EXPECT_FALSE checks on
// them mean.
class GameChainTest : public GameChainFixture {
protected:
  std::optional<Net_CB_SystemConfig> SystemConfig() {
    return Ask<Net_CB_SystemConfig>(Cmd::SystemConfig, MakeRequest<Net_RequesetCommon>());
  }
  std::optional<Net_CB_Reward> SettleLevel() {
    Net_Rq_Upgrad request = MakeRequest<Net_Rq_Upgrad>();
    request.type = kUpgradeType;
    return Ask<Net_CB_Reward>(Cmd::Upgrade, request);
  }
  std::optional<Net_CB_WithDrawTipsData> Withdraw(EWithDrawType type, int offerId) {
    Net_WithDraw request = MakeRequest<Net_WithDraw>();
    request.withDrawType = static_cast<int>(type);
    request.withDrawId = offerId;
    return Ask<Net_CB_WithDrawTipsData>(Cmd::WithDraw, request);
  }
  // The SDK's WeChat authorisation, then the game's LoginWeChat with its code.
  std::optional<Net_CB_WeChatLogin> LoginWeChat() {
    // Shared with the callback, which may still run after this method has given up waiting and
    // returned.
    auto code = std::make_shared<std::optional<std::string>>();
    // A login without a code is stored as an empty string, so the wait below ends at once and the
    // emptiness check reports it. An unset value means that no answer has come yet.
    GL_SDK::instance().Login("wechat", [code](const std::optional<std::string>& c) { *code = c.value_or(""); });
    if (!iqtest::PumpFramesUntil([&] { return code->has_value(); }, kMaxFrames) || (*code)->empty()) {
      ADD_FAILURE() << "the SDK gave no WeChat code";
      return std::nullopt;
    }
    Net_WeChatLogin request = MakeRequest<Net_WeChatLogin>();
    request.code = **code;
    return Ask<Net_CB_WeChatLogin>(Cmd::LoginWeChat, request);
  }
  // The toasts waiting, the one on screen first.
  static std::vector<std::string> Hints() {
    SUIFW::UI_HintMessage* hints = SUIFW::UI_HintMessage::Current();
    if (!hints) return {};
    return {hints->Queue().begin(), hints->Queue().end()};
  }
  std::int64_t LedgerSum(iq_server::Currency currency) {
    std::optional<iq_server::Account> account = ServerAccount();
    // -1 keeps a missing account apart from a player whose ledger is empty and sums to 0.
    return account ? Store().LedgerSum(account->id, currency) : -1;
  }

  // Constructed with the fixture, before SetUp runs, so it is already in place when the game
  // starts up and logs in.
  platform::Log::Capture log;  // the pipeline logs every exchange
};

TEST_F(GameChainTest, TheStartUpsGuestLoginGivesTheGameItsSecretAndTheSystemConfigurationAnswers) {
  ASSERT_TRUE(LoggedIn());
  EXPECT_EQ(guestLogins, 1) << "one account for a first start";
  const std::string secret = UserSecret();
  EXPECT_NE(GL_PlayerPrefs::GetString(EPrefsKey::CoreData).find(secret), std::string::npos)
      << "the secret is on disk at once, not after the next flush";
  EXPECT_GE(secret.size(), 16u);
  // The SDK holds it too: it signs with it and reports it in the common information.
  EXPECT_THAT(GL_SDK::instance().GetCommonInfo(), HasSubstr(secret));
  GL_Game::instance().RefreshNetCommonInfo();  // as a returning player's start-up does
  // Searched after the refresh above, so that the lines it logs are covered as well.
  for (const platform::LogLine& line : log.Lines())
    EXPECT_THAT(line.text, Not(HasSubstr(secret))) << "no log line shows the secret";

  std::optional<Net_CB_SystemConfig> config = SystemConfig();
  ASSERT_TRUE(config);
  // The lookup goes by the hash of the secret the game holds, so finding an account proves that
  // both ends agree on it.
  std::optional<iq_server::Account> account = ServerAccount();
  ASSERT_TRUE(account) << "the secret the game holds names a player on the server";
  EXPECT_EQ(account->deviceId, Sdk().Device().DeviceId());
  EXPECT_EQ(config->userLevel, 1);
  EXPECT_EQ(config->coupon, 0);
  EXPECT_EQ(config->bogus, 0);
  EXPECT_EQ(config->viewAds, 0);
  EXPECT_EQ(config->playerLayer, account->playerLayer);
}

TEST_F(GameChainTest, ALevelAndItsDoubledRewardAfterAnAdAreCreditedAndLedgered) {
  ASSERT_TRUE(LoggedIn());
  const auto& levels = Economy().levels;
  const iq_server::LevelBand& first = levels.right.front();
  // The amounts below are taken from the first band, which is right only if that band covers level
  // 1.
  ASSERT_EQ(first.fromLevel, 1);
  ASSERT_EQ(first.currency, iq_server::Currency::Fen) << "the shipped rules pay cash for the first levels";
  const int tier = 0;  // a new player is on the Normal tier
  const std::int64_t levelFen = first.amount[tier];
  const std::int64_t doubleCoins = levels.cashLevelDoubleCoins[tier];

  std::optional<Net_CB_Reward> settled = SettleLevel();
  ASSERT_TRUE(settled && settled->rewards && settled->rewards->size() == 1);
  // Cash is Fen on the server and Bogus in the game, with the same number on both sides: the
  // levelFen checked here comes back as after->bogus.
  EXPECT_EQ(settled->rewards->at(0).type, static_cast<int>(EItemType::Bogus));
  EXPECT_EQ(settled->rewards->at(0).num, levelFen);

  // The rewarded ad as a screen plays it: the SDK completes it, the game reports it watched.
  std::optional<bool> watched;
  GL_AD_Logic::instance().PlayAD(GL_AD_Interface::AD_Reward_GetDoubleReward, [&](bool done) { watched = done; });
  ASSERT_TRUE(iqtest::PumpFramesUntil([&] { return watched.has_value(); }, kMaxFrames));
  EXPECT_TRUE(*watched);
  // The report of the watched ad has no callback to wait for. Without this wait the configuration
  // could be asked for before the server has counted the ad.
  ASSERT_TRUE(Settle());

  std::optional<Net_CB_SystemConfig> before = SystemConfig();
  ASSERT_TRUE(before);
  EXPECT_EQ(before->viewAds, 1) << "the completed ad reached the server";
  Net_Rq_UpgradeDouble request = MakeRequest<Net_Rq_UpgradeDouble>();
  request.level = before->userLevel;  // the game names the level it is on now
  request.type = kUpgradeType;
  std::optional<Net_CB_Reward> doubled = Ask<Net_CB_Reward>(Cmd::UpgradeDouble, request);
  ASSERT_TRUE(doubled && doubled->rewards && doubled->rewards->size() == 1);
  EXPECT_EQ(doubled->rewards->at(0).type, static_cast<int>(EItemType::Coin));
  EXPECT_EQ(doubled->rewards->at(0).num, doubleCoins);
  EXPECT_FALSE(Ask<Net_CB_Reward>(Cmd::UpgradeDouble, request)) << "a level doubles once";

  std::optional<Net_CB_SystemConfig> after = SystemConfig();
  ASSERT_TRUE(after);
  // The player began with nothing, so these totals are exactly one level and one doubling: the
  // refused repeat credited no coins.
  EXPECT_EQ(after->bogus, levelFen);
  EXPECT_EQ(after->coupon, doubleCoins);
  EXPECT_EQ(after->userLevel, 2);
  EXPECT_EQ(after->userDayLevel, 1);
  // The balance the game is told must equal the sum of the ledger's rows, for each currency.
  EXPECT_EQ(LedgerSum(iq_server::Currency::Fen), after->bogus);
  EXPECT_EQ(LedgerSum(iq_server::Currency::Coin), after->coupon);
  std::vector<std::string> reasons;
  // The rows come newest first, so the doubling stands before the level. The limit of 10 leaves
  // room for a row too many, which a credited repeat would have added.
  for (const iq_server::LedgerEntry& row : Store().Ledger(ServerAccount()->id, 10)) reasons.push_back(row.reason);
  EXPECT_EQ(reasons, (std::vector<std::string>{"level double", "level"}));
}

TEST_F(GameChainTest, AWithdrawalIsPaidOnceAndTheRefusalsReachThePlayer) {
  ASSERT_TRUE(LoggedIn());
  const iq_server::WithdrawOffer& offer = Offer(EWithDrawType::CashWithDraw, 1);
  ASSERT_EQ(offer.cost, iq_server::OfferCost::Fen);
  // The limit has to be once ever for the second withdrawal below to be refused whatever balance
  // is left.
  ASSERT_EQ(offer.per, iq_server::LimitPeriod::Ever);
  ASSERT_TRUE(SettleLevel());
  // Read before any withdrawal, as the starting point for the balance check at the end.
  const std::int64_t earned = SystemConfig().value().bogus;
  ASSERT_GE(earned, offer.money) << "one level pays enough for the smallest withdrawal";

  // A guest cannot withdraw (605): no callback, the server's message shows as a toast.
  EXPECT_FALSE(Withdraw(EWithDrawType::CashWithDraw, offer.id));
  EXPECT_THAT(Hints(), Contains("请先登录微信再提现"));

  // The login keeps the account's cash: the final balance is still counted from what was earned as
  // a guest.
  ASSERT_TRUE(LoginWeChat());
  std::optional<Net_CB_WithDrawTipsData> paid = Withdraw(EWithDrawType::CashWithDraw, offer.id);
  ASSERT_TRUE(paid);
  EXPECT_EQ(paid->money, offer.money);
  EXPECT_EQ(paid->notifyMessage, "提现成功");

  // The same offer again is not payable (601).
  EXPECT_FALSE(Withdraw(EWithDrawType::CashWithDraw, offer.id));
  // The toast gives the reason: the offer was already used, not that the remaining cash is too
  // little.
  EXPECT_THAT(Hints(), Contains("该档位已经提现过了"));

  std::optional<Net_CB_WithdrawRecordConfig> records =
      Ask<Net_CB_WithdrawRecordConfig>(Cmd::WithdrawRecord, MakeRequest<Net_RequesetCommon>());
  ASSERT_TRUE(records && records->withDraws);
  // Three attempts leave one record, so the two refusals wrote none.
  ASSERT_EQ(records->withDraws->size(), 1u);
  EXPECT_EQ(records->withDraws->at(0).withDrawNum, offer.money);
  EXPECT_EQ(records->withDraws->at(0).status, 2) << "paid";
  EXPECT_GT(records->withDraws->at(0).withDrawTime, 0);

  std::optional<Net_CB_SystemConfig> config = SystemConfig();
  ASSERT_TRUE(config);
  EXPECT_EQ(config->bogus, earned - offer.money);
  // The payout must be in the ledger as well as taken from the balance, or the sum would still be
  // the amount earned.
  EXPECT_EQ(LedgerSum(iq_server::Currency::Fen), config->bogus);
}

TEST_F(GameChainTest, AStaleSecretIsAnsweredWithALoginAndLaterRequestsWork) {
  ASSERT_TRUE(LoggedIn());
  const std::string first = UserSecret();
  // Replaces the secret in both the game's model and the SDK, so the two agree on the stale one.
  SetUserSecret("a-secret-this-server-never-issued");
  ASSERT_EQ(guestLogins, 1);

  // 302: no callback; the pipeline logs in as a guest again, signed with the stale secret.
  EXPECT_FALSE(SystemConfig());
  // The count rises when the login is sent. Its reply brings the new secret, so the test settles
  // before reading it.
  EXPECT_EQ(guestLogins, 2);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "the user secret is no longer valid"));
  ASSERT_TRUE(Settle());
  const std::string renewed = UserSecret();
  EXPECT_NE(renewed, "a-secret-this-server-never-issued");
  // The new login issues a fresh secret; it does not hand the first one out again.
  EXPECT_NE(renewed, first);
  ASSERT_TRUE(ServerAccount());

  std::optional<Net_CB_SystemConfig> config = SystemConfig();
  ASSERT_TRUE(config);
  EXPECT_EQ(config->userLevel, 1);
  EXPECT_TRUE(SettleLevel());
  // Still 2: the two requests above were accepted with the renewed secret and caused no further
  // login.
  EXPECT_EQ(guestLogins, 2);
}

TEST_F(GameChainTest, TheSdksWeChatCodeIsAcceptedAndBindsAProfile) {
  ASSERT_TRUE(LoggedIn());
  std::optional<Net_CB_WeChatLogin> profile = LoginWeChat();
  ASSERT_TRUE(profile);
  std::optional<iq_server::Account> account = ServerAccount();
  ASSERT_TRUE(account);
  // The nickname starts in the SDK's settings, travels inside the code, and must come out the same
  // in the server's reply and in the stored account.
  EXPECT_EQ(profile->nickname, Sdk().Settings().nickname);
  EXPECT_EQ(account->nickname, profile->nickname);
  EXPECT_FALSE(account->wechatId.empty());
  EXPECT_EQ(profile->invitationCode, account->inviteCode);
  EXPECT_THAT(profile->icon, HasSubstr("/heads/" + account->inviteCode + ".png"));
  // The server picks a free port at each start, so the expected address is built from the port the
  // game was pointed at.
  EXPECT_THAT(profile->icon, HasSubstr("127.0.0.1:" + std::to_string(Comm().ServerPort())));
  EXPECT_THAT(profile->invitationUrl, HasSubstr("code=" + account->inviteCode));
}

}  // namespace
}  // namespace e2etest

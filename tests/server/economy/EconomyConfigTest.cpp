/*
 * Checks how the economy's JSON settings load, turn into numbers and are refused when broken. The
 * shipped file is read from disk and held against what the game and the desktop ads need, while
 * the small fixture text is parsed either as it stands or after a text edit. A result carries
 * either a configuration or an error text, so each test asserts ok() before it touches one of
 * them. The broken variants come from a table: Replace edits the fixture, the parser gets the
 * result with a source name, and the test looks for that name and a fragment of the expected
 * message. No player, clock or storage takes part.
 */
#include "server/economy/EconomyConfig.h"

#include <gtest/gtest.h>

#include "server/economy/EconomyFixture.h"
#include "protocol/EWithDrawType.h"

namespace iq_server::test {
namespace {

// Swaps only the first occurrence of `from`, so a pattern must be long enough to hit the intended
// place first. A missing pattern fails the test and returns the text unchanged; otherwise a later
// change to the fixture could leave a case parsing unbroken text. EXPECT is used because ASSERT
// cannot leave a function that returns a value.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "fixture text without " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(EconomyConfigTest, TheShippedConfigurationLoads) {
  std::string path = std::string(IQ_TEST_DATA_DIR) + "/../../server/config/economy.json";
  platform::Result<EconomyConfig> config = LoadEconomyConfig(path);
  ASSERT_TRUE(config.ok()) << config.error();
  // Every offer list the game asks for at start exists.
  for (EWithDrawType type : {EWithDrawType::Normal, EWithDrawType::CashWithDraw, EWithDrawType::DailyWithDraw,
                             EWithDrawType::Clockin, EWithDrawType::TipsPage, EWithDrawType::LoginWithDraw}) {
    EXPECT_FALSE(config->withdraw.offers[static_cast<int>(type)].empty()) << static_cast<int>(type);
  }
  // The printed kind tells which of 1 to 5 is absent.
  for (int kind = 1; kind <= 5; ++kind) EXPECT_TRUE(config->videoRed.contains(kind)) << kind;
}

// The length of the desktop SDK's simulated ads, from its settings asset.
struct SdkAdLength {
  float adSeconds = 0;
  IQ_JSON_FIELDS(SdkAdLength, adSeconds)
};

// Ties two separately edited files together: the smallest gap between counted ads may equal the
// simulated ad's length but not exceed it. With ads of 10 seconds, a gap of 10 would pass and one
// of 11 would fail.
TEST(EconomyConfigTest, TheShippedConfigurationCountsAdsWatchedBackToBackOnTheDesktop) {
  platform::Result<EconomyConfig> config =
      LoadEconomyConfig(std::string(IQ_TEST_DATA_DIR) + "/../../server/config/economy.json");
  ASSERT_TRUE(config.ok()) << config.error();
  SdkAdLength sdk;
  std::string settings = ScratchDir::Read(std::string(IQ_ASSETS_DIR) + "/DesktopSdk/SdkSettings.json");
  ASSERT_TRUE(platform::Json::Read(settings, sdk).ok());
  // The field starts at 0, so a positive value shows that the length really came from the settings
  // file.
  ASSERT_GT(sdk.adSeconds, 0);
  // The game counts every completed ad; two in a row end one ad length apart.
  EXPECT_LE(config->ads.minSecondsBetween, sdk.adSeconds);
}

TEST(EconomyConfigTest, TheFixtureReadsIntoItsNumbers) {
  platform::Result<EconomyConfig> config = ParseEconomyConfig(FixtureText(), "fixture");
  ASSERT_TRUE(config.ok()) << config.error();
  const EconomyConfig& c = *config;
  // Stops the test on a wrong size, because the next lines index the second band.
  ASSERT_EQ(c.levels.right.size(), 2u);
  EXPECT_EQ(c.levels.right[1].fromLevel, 3);
  EXPECT_EQ(c.levels.right[1].currency, Currency::Coin);
  // Tiers count from 0, so index 4 is the last entry of [10, 11, 12, 13, 14].
  EXPECT_EQ(c.levels.right[0].amount[4], 14);
  // One number stands for every tier.
  EXPECT_EQ(c.levels.wrong[1].amount, (PerTier{50, 50, 50, 50, 50}));
  const WithdrawOffer& coin = c.withdraw.offers.at(static_cast<int>(EWithDrawType::DailyWithDraw)).at(0);
  EXPECT_EQ(coin.cost, OfferCost::Coin);
  // For an offer that costs coins, coupon holds the price; the CoinOfferWithoutPrice case below
  // removes this same member.
  EXPECT_EQ(coin.coupon, 380);
  // -1 stands for no limit. Zero is not another way to say so: the ZeroLimit case expects it to be
  // refused.
  EXPECT_EQ(c.withdraw.offers.at(static_cast<int>(EWithDrawType::CashWithDraw)).at(2).limit, -1);
  EXPECT_EQ(c.gamecore.at(3).cycle.size(), 3u);
  EXPECT_EQ(c.appConfig.qqKey, "qq-123");
  EXPECT_EQ(c.videoRed.at(2).adFen, 7);
}

// One edit of the fixture text and the complaint it must cause. The name becomes part of the
// test's name, so it has to be unique and made of letters and digits.
struct BrokenCase {
  const char* name;
  const char* from;
  const char* to;
  const char* message;  // part of the error
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BrokenCase;
// without it a failure would print the struct as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class EconomyConfigErrorTest : public ::testing::TestWithParam<BrokenCase> {};

// Searches for fragments instead of comparing the whole error, so an edit may cause further
// complaints as well. The Typo case, for instance, both adds an unknown member and takes away the
// real one.
TEST_P(EconomyConfigErrorTest, NamesThePlaceAndTheProblem) {
  const BrokenCase& c = GetParam();
  // The quotes belong to the name passed in, and the check below expects them back in the error.
  platform::Result<EconomyConfig> config = ParseEconomyConfig(Replace(FixtureText(), c.from, c.to), "'test.json'");
  ASSERT_FALSE(config.ok());
  EXPECT_NE(config.error().find("'test.json'"), std::string::npos) << config.error();
  EXPECT_NE(config.error().find(c.message), std::string::npos) << config.error();
}

// Each edit breaks one rule and keeps the rest of the text as it was. BandsAscend turns the second
// wrong-answer band from level 3 into level 1, the same start as the first band, so equal starts
// are refused as well as falling ones. DuplicateOffer gives the second offer the id 1 and is
// reported at index [1], since places in messages count from 0. NotJson drops a closing brace, so
// the text fails before any setting can be looked at.
INSTANTIATE_TEST_SUITE_P(
    Cases, EconomyConfigErrorTest,
    ::testing::Values(
        BrokenCase{"MissingMember", R"("minSecondsBetween": 10, )", "", "ads.minSecondsBetween: is missing"},
        BrokenCase{"Typo", R"("dailyLimit": 5,)", R"("dailyLimt": 5,)", "ads.dailyLimt: is not a known setting"},
        BrokenCase{"NotANumber", R"("moneyPoolRevenue": 40)", R"("moneyPoolRevenue": "40")",
                   "ads.moneyPoolRevenue: must be a whole number, found string"},
        BrokenCase{"Fraction", R"("moneyPoolRevenue": 40)", R"("moneyPoolRevenue": 4.5)",
                   "must be a whole number, found 4.5"},
        BrokenCase{"Negative", R"("minWithdraw": 25)", R"("minWithdraw": -1)",
                   "production.minWithdraw: must be from 1"},
        BrokenCase{"TierCount", "[10, 11, 12, 13, 14]", "[10, 11, 12]",
                   "levels.right[0].amount: must be one number, or an array of 5 (Normal, Low, Middle, High, Vip)"},
        BrokenCase{"BandsStartAtOne", R"({"fromLevel": 1, "item": "fen", "amount": [5)",
                   R"({"fromLevel": 2, "item": "fen", "amount": [5)",
                   "levels.wrong: the first band must start at level 1"},
        BrokenCase{"BandsAscend", R"("fromLevel": 3, "item": "coin", "amount": 50)",
                   R"("fromLevel": 1, "item": "coin", "amount": 50)", "must be above the band before it"},
        BrokenCase{"UnknownItem", R"("item": "coin", "num": 500)", R"("item": "gold", "num": 500)",
                   R"(tasks[0].rewards[0].item: must be one of "coin", "fen", found gold)"},
        BrokenCase{"UnknownWithdrawType", R"("Normal": [)", R"("Nromal": [)",
                   "withdraw.offers.Nromal: is not a withdraw type (Normal, CashWithDraw"},
        BrokenCase{"CoinOfferWithoutPrice", R"("cost": "coin", "coupon": 380,)", R"("cost": "coin",)",
                   "a coin offer needs its price in coins"},
        BrokenCase{"ZeroLimit", R"("limit": 3, "per": "day", "ecpm": 30)", R"("limit": 0, "per": "day", "ecpm": 30)",
                   "withdraw.offers.TipsPage[0].limit: must be -1 (unlimited) or a count of at least 1"},
        BrokenCase{"DuplicateOffer", R"({"id": 2, "money": 100, "cost": "fen")",
                   R"({"id": 1, "money": 100, "cost": "fen")",
                   "CashWithDraw[1].id: is used by another offer of this type"},
        BrokenCase{"RewardsAndCycle", R"("intervalSeconds": 5, "cycle")",
                   R"("intervalSeconds": 5, "rewards": [{"item": "coin", "num": 1}], "cycle")",
                   R"(gamecore.ActivitySign: needs either "rewards")"},
        BrokenCase{"UnknownActivity", R"("Guide": {)", R"("Guidance": {)",
                   "gamecore.Guidance: is not a gamecore activity"},
        BrokenCase{"NewPlayerPaysCash", R"("rewards": [{"item": "coin", "num": 380}])",
                   R"("rewards": [{"item": "fen", "num": 38}])",
                   "gamecore.NewPlayer: must pay coins only: the game credits the new-player reward as coins"},
        BrokenCase{"EmptyRewards", R"("rewards": [{"item": "coin", "num": 15}])", R"("rewards": [])",
                   "milestones.tasks[0].rewards: must list at least one reward"},
        BrokenCase{"NotJson", R"("payslips": {"count": 5})", R"("payslips": {"count": 5)", "is not JSON"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(EconomyConfigTest, ListsEveryProblemOfOneFileAtOnce) {
  // Two unrelated faults in different sections: a limit of 0, then a number written as a string.
  // The second edit works on the result of the first, so both are in the text that is parsed.
  std::string text = Replace(FixtureText(), R"("dailyLimit": 5,)", R"("dailyLimit": 0,)");
  text = Replace(text, R"("budget": 8,)", R"("budget": "8",)");
  platform::Result<EconomyConfig> config = ParseEconomyConfig(text, "fixture");
  ASSERT_FALSE(config.ok());
  // The exact count shows that reading went on after the first problem and that neither fault set
  // off extra complaints.
  EXPECT_NE(config.error().find("has 2 problems"), std::string::npos) << config.error();
  EXPECT_NE(config.error().find("ads.dailyLimit"), std::string::npos);
  EXPECT_NE(config.error().find("withdraw.growth.budget"), std::string::npos);
}

// Here the quotes around the path come from the loader, as the path is passed without them.
TEST(EconomyConfigTest, AMissingFileIsNamed) {
  platform::Result<EconomyConfig> config = LoadEconomyConfig("/nonexistent/economy.json");
  ASSERT_FALSE(config.ok());
  EXPECT_NE(config.error().find("'/nonexistent/economy.json' cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace iq_server::test

// The economy behind the real server on loopback, with the shipped rules: a level's reward
// reaches the balances the system configuration reports, and a refused withdrawal arrives as the
// envelope code and message the game shows.

#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "server/TestClient.h"
#include "server/TestServer.h"
#include "server/UserSecrets.h"

namespace iqtest {
namespace {

class EconomyHttpTest : public ::testing::Test {
protected:
  EconomyHttpTest() : _client(_server.Port(), _server.Keys()) {}

  platform::Log::Capture _log;
  TestServer _server;
  TestClient _client;
};

TEST_F(EconomyHttpTest, ALevelPaysIntoTheBalancesTheSystemConfigurationReports) {
  ASSERT_FALSE(_client.LoginGuest().empty());
  GameReply level = _client.Send(Cmd::Upgrade, R"({"type":3})");
  ASSERT_EQ(level.code, 200) << level.json;
  EXPECT_EQ(level.DataText(), R"({"rewards":[{"type":3,"num":40}]})");
  GameReply config = _client.Send(Cmd::SystemConfig);
  ASSERT_EQ(config.code, 200);
  EXPECT_EQ(config.data["bogus"].AsInt(), 40);
  EXPECT_EQ(config.data["userLevel"].AsInt(), 2);
  EXPECT_EQ(config.data["userDayLevel"].AsInt(), 1);
}

TEST_F(EconomyHttpTest, ARefusedWithdrawalIsAnsweredWithItsCodeAndMessage) {
  ASSERT_FALSE(_client.LoginGuest().empty());
  GameReply refused = _client.Send(Cmd::WithDraw, R"({"withDrawType":3,"withDrawId":1,"type":2})");
  EXPECT_EQ(refused.code, 605);
  EXPECT_EQ(refused.message, "请先登录微信再提现");
  EXPECT_EQ(refused.DataText(), "");
  auto account = _server.Store().FindAccountByHash(iq_server::UserSecrets::Hash(_client.UserSecret()));
  ASSERT_TRUE(account);
  EXPECT_TRUE(_server.Store().Ledger(account->id, 10).empty());
}

}  // namespace
}  // namespace iqtest

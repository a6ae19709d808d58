// The server over real HTTP on loopback: the account commands' replies, the refusal paths and
// the authentication failures, each checked against what the database kept.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "protocol/WeChatCode.h"
#include "protocol/wrap/WrapProtocol.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "server/Counters.h"
#include "server/TestClient.h"
#include "server/TestServer.h"
#include "server/UserSecrets.h"
#include "support/ScratchDir.h"

namespace iqtest {
namespace {

using iq_server::Account;
using iq_server::Currency;
using iq_server::ServerError;
using iq_server::StorageTx;

class ServerHttpTest : public ::testing::Test {
protected:
  ServerHttpTest() : _client(_server.Port(), _server.Keys()) {}

  void Grant(std::int64_t id, Currency currency, std::int64_t amount) {
    ASSERT_EQ(_server.Store().Transact([&](StorageTx& tx) {
      return tx.Post(id, currency, amount, "test", "", TestServer::kNow) ? ServerError::None : ServerError::Storage;
    }),
              ServerError::None);
  }
  std::int64_t IdOf(const TestClient& client) {
    auto a = _server.Store().FindAccountByHash(iq_server::UserSecrets::Hash(client.UserSecret()));
    return a ? a->id : 0;
  }
  size_t Players() { return _server.Store().ListAccounts(1000).size(); }
  std::string WeChatCode(std::string_view device, std::string_view nickname, std::int64_t at = TestServer::kNow,
                         std::string openId = {}) {
    protocol::WeChatProfile profile;
    profile.openId = openId.empty() ? protocol::WeChatOpenId(_server.Keys(), device) : openId;
    profile.nickname = nickname;
    profile.headImage = "http://elsewhere.example/face.png";
    return protocol::MakeWeChatCode(_server.Keys(), device, profile, at);
  }
  static std::string CodeField(std::string_view code) {
    return "{\"code\":\"" + std::string(code) + "\",\"wxAppId\":\"wx0000000000000001\"}";
  }
  static httplib::Result Get(int port, const std::string& path) {
    httplib::Client http("127.0.0.1", port);
    return http.Get(path);
  }

  platform::Log::Capture _log;  // request lines and expected refusals stay out of the output
  TestServer _server;
  TestClient _client;
};

// [SECTION] Accounts

TEST_F(ServerHttpTest, AGuestLoginHandsOutASecretThatSignsTheNextRequests) {
  GameReply login = _client.Send(Cmd::LoginGuest);
  ASSERT_EQ(login.status, 200);
  ASSERT_EQ(login.code, 200) << login.json;
  const std::string secret = login.data["usersecret"].AsString();
  EXPECT_GE(secret.size(), 32u);
  const std::string code = login.data["invitationCode"].AsString();
  EXPECT_GE(code.size(), 8u);
  EXPECT_EQ(login.data["invitationUrl"].AsString(),
            "http://127.0.0.1:" + std::to_string(_server.Port()) + "/invite?code=" + code);
  EXPECT_EQ(login.data["nickname"].AsString(), "");
  _client.SetUserSecret(secret);

  GameReply config = _client.Send(Cmd::SystemConfig);
  ASSERT_EQ(config.code, 200) << config.json;
  EXPECT_EQ(config.DataText(),
            R"({"coupon":0,"strength":0,"userLevel":1,"bogus":0,"viewAds":0,"userDayLevel":0,"playerLayer":0})");

  // Only the hash is kept: the secret is nowhere in the database files.
  auto account = _server.Store().FindAccountByHash(iq_server::UserSecrets::Hash(secret));
  ASSERT_TRUE(account);
  EXPECT_EQ(account->deviceId, "desktop-0001");
  _server.Stop();
  if (_server.OnPostgres()) return;
  for (const char* suffix : {"", "-wal"}) {
    const std::string bytes = ScratchDir::Read(_server.DbPath() + suffix);
    EXPECT_EQ(bytes.find(secret), std::string::npos) << suffix;
  }
}

TEST_F(ServerHttpTest, SystemConfigAnswersBalancesLevelAndTodaysCounters) {
  ASSERT_FALSE(_client.LoginGuest().empty());
  const std::int64_t id = IdOf(_client);
  Grant(id, Currency::Coin, 12345);
  Grant(id, Currency::Fen, 88);
  _server.Store().Transact([&](StorageTx& tx) {
    auto a = tx.LoadAccount(id);
    a->level = 7;
    a->strength = 20;
    a->playerLayer = 3;
    tx.SaveProgress(*a);
    const std::string today = _server.App().Clock().DayKey(TestServer::kNow);
    tx.SetCounter(id, iq_server::counters::kAdsWatched, today, 4, TestServer::kNow);
    tx.SetCounter(id, iq_server::counters::kLevelsPassed, today, 6, TestServer::kNow);
    tx.SetCounter(id, iq_server::counters::kAdsWatched, "20240531", 9, TestServer::kNow);  // yesterday
    return ServerError::None;
  });
  GameReply config = _client.Send(Cmd::SystemConfig);
  EXPECT_EQ(config.DataText(),
            R"({"coupon":12345,"strength":20,"userLevel":7,"bogus":88,"viewAds":4,"userDayLevel":6,"playerLayer":3})");
}

TEST_F(ServerHttpTest, AWeChatCodeBindsAProfileWithAHeadImageWeServe) {
  ASSERT_FALSE(_client.LoginGuest().empty());
  const std::string code = WeChatCode(_client.DeviceId(), "微信玩家");
  GameReply login = _client.Send(Cmd::LoginWeChat, CodeField(code));
  ASSERT_EQ(login.code, 200) << login.json;
  EXPECT_EQ(login.data["nickname"].AsString(), "微信玩家");
  const std::string icon = login.data["icon"].AsString();
  const std::string base = "http://127.0.0.1:" + std::to_string(_server.Port());
  ASSERT_EQ(icon.rfind(base + "/heads/", 0), 0u) << icon;
  auto picture = Get(_server.Port(), icon.substr(base.size()));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
  EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
  EXPECT_EQ(picture->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  auto stored = _server.Store().FindAccount(IdOf(_client));
  EXPECT_EQ(stored->nickname, "微信玩家");
  EXPECT_EQ(stored->wechatId, protocol::WeChatOpenId(_server.Keys(), _client.DeviceId()));

  // Logging out clears the profile; the player and the balances stay.
  GameReply logout = _client.Send(Cmd::LogOutWeChat);
  EXPECT_EQ(logout.code, 200);
  EXPECT_EQ(logout.DataText(), "");
  EXPECT_EQ(_server.Store().FindAccount(IdOf(_client))->nickname, "");
}

TEST_F(ServerHttpTest, AWeChatCodeThatDoesNotVerifyIsAFailedLoginThatBindsNothing) {
  ASSERT_FALSE(_client.LoginGuest().empty());
  const std::string good = WeChatCode(_client.DeviceId(), "甲");
  ASSERT_EQ(_client.Send(Cmd::LoginWeChat, CodeField(good)).code, 200);
  ASSERT_EQ(_client.Send(Cmd::LogOutWeChat).code, 200);
  std::string altered = good;
  altered[10] = altered[10] == 'A' ? 'B' : 'A';
  struct Case {
    const char* name;
    std::string code;
  } cases[] = {
      {"no code", ""},
      {"used before", good},
      {"altered", altered},
      {"another device", WeChatCode("desktop-0002", "乙")},
      {"expired", WeChatCode(_client.DeviceId(), "丙", TestServer::kNow - 301)},
  };
  for (const Case& c : cases) {
    GameReply reply = _client.Send(Cmd::LoginWeChat, CodeField(c.code));
    EXPECT_EQ(reply.code, 200) << c.name;
    EXPECT_EQ(reply.DataText(), "") << c.name;  // the client's sign of a failed login
    EXPECT_EQ(_server.Store().FindAccount(IdOf(_client))->nickname, "") << c.name;
  }
}

TEST_F(ServerHttpTest, AnInviterIsBoundOnceAndTheRefusalsSayWhy) {
  TestClient inviter(_server.Port(), _server.Keys(), "desktop-0002");
  TestClient friendOf(_server.Port(), _server.Keys(), "desktop-0003");
  ASSERT_FALSE(_client.LoginGuest().empty());
  ASSERT_FALSE(inviter.LoginGuest().empty());
  ASSERT_FALSE(friendOf.LoginGuest().empty());
  auto code = [&](TestClient& c) { return _server.Store().FindAccount(IdOf(c))->inviteCode; };
  auto field = [](const std::string& inviteCode) { return "{\"inviteCode\":" + inviteCode + "}"; };
  ASSERT_EQ(inviter.Send(Cmd::InviteInput, field(code(friendOf))).code, 200);  // inviter was invited by friendOf

  struct Case {
    const char* name;
    std::string code;
    int envelope;
    const char* message;
  } cases[] = {
      {"own code", code(_client), 605, "请不要尝试邀请自己"},
      {"nobody's code", "99999999", 605, "邀请码不存在，请检查后重试"},
      {"a good code", code(inviter), 200, ""},
      {"a second inviter", code(friendOf), 605, "已经绑定过邀请人了"},
  };
  for (const Case& c : cases) {
    GameReply reply = _client.Send(Cmd::InviteInput, field(c.code));
    EXPECT_EQ(reply.code, c.envelope) << c.name;
    EXPECT_EQ(reply.message, c.message) << c.name;
  }
  EXPECT_EQ(_server.Store().FindAccount(IdOf(_client))->invitedBy, IdOf(inviter));
  // friendOf cannot bind the player it invited.
  GameReply cycle = friendOf.Send(Cmd::InviteInput, field(code(inviter)));
  EXPECT_EQ(cycle.code, 605);
  EXPECT_EQ(_server.Store().FindAccount(IdOf(friendOf))->invitedBy, 0);
  _server.Store().Transact([&](StorageTx& tx) {
    EXPECT_EQ(tx.GetCounter(IdOf(inviter), iq_server::counters::kFriendsInvited, "").value, 1);
    return ServerError::None;
  });
}

TEST_F(ServerHttpTest, AnInvitationLinkOpensAPageWithTheCode) {
  ASSERT_FALSE(_client.LoginGuest().empty());
  const std::string code = _server.Store().FindAccount(IdOf(_client))->inviteCode;
  auto page = Get(_server.Port(), "/invite?code=" + code);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find(code), std::string::npos);
  for (const char* bad : {"/invite?code=99999999", "/invite?code=%3Cscript%3E", "/invite"}) {
    auto refused = Get(_server.Port(), bad);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 404) << bad;
  }
}

TEST_F(ServerHttpTest, FiftyConcurrentDuplicatesOfAWithdrawalPayOnce) {
  ASSERT_FALSE(_client.LoginGuest().empty());
  ASSERT_EQ(_client.Send(Cmd::LoginWeChat, CodeField(WeChatCode(_client.DeviceId(), "甲"))).code, 200);
  const std::int64_t id = IdOf(_client);
  Grant(id, Currency::Fen, 1000);
  // Fifty signed requests for the once-a-day offer, as a client retrying would send them, all at once.
  constexpr int kCopies = 50;
  const std::string path = _client.PathOf(Cmd::WithDraw);
  const std::string record = _client.Record(R"({"withDrawType":1,"withDrawId":1,"type":2,"ecpm":0,"reqAdId":""})");
  std::vector<SentRequest> requests(kCopies);
  for (SentRequest& r : requests) {
    r.path = path;
    _client.Wrap().SetRequestTarget("POST", path);
    r.body = _client.Wrap().GetHttpBody(record);
    r.headers = {{"Authorization", _client.Wrap().GetAuthorization()}};
  }
  std::vector<std::string> texts(kCopies);
  std::vector<std::thread> threads;
  std::atomic<bool> go{false};
  for (int i = 0; i < kCopies; ++i)
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      httplib::Client http("127.0.0.1", _server.Port());
      httplib::Headers headers(requests[i].headers.begin(), requests[i].headers.end());
      if (auto reply = http.Post(path, headers, requests[i].body, "application/json")) texts[i] = reply->body;
    });
  go = true;
  for (auto& t : threads) t.join();

  int paid = 0, refused = 0;
  for (const std::string& text : texts) {
    auto envelope = platform::Json::Parse(_client.Wrap().GetResponseBody(text));
    ASSERT_TRUE(envelope.ok()) << text;
    const int code = envelope->Get("code").AsInt();
    if (code == 200) {
      ++paid;
      EXPECT_EQ(envelope->Get("data").Get("money").AsInt(), 30);
    } else {
      ++refused;
      EXPECT_EQ(code, 601);
      EXPECT_FALSE(envelope->Get("message").AsString().empty());
    }
  }
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(refused, kCopies - 1);
  EXPECT_EQ(_server.Store().FindAccount(id)->fen, 970);
  EXPECT_EQ(_server.Store().LedgerSum(id, Currency::Fen), 970);
  _server.Store().Transact([&](StorageTx& tx) {
    EXPECT_EQ(tx.Withdrawals(id, 0, 100).size(), 1u);
    return ServerError::None;
  });
}

// [SECTION] Devices

TEST_F(ServerHttpTest, ASignedRequestFromAnotherDeviceIsToldToLogInAgainAndChangesNothing) {
  ASSERT_FALSE(_client.LoginGuest().empty());
  const std::int64_t id = IdOf(_client);
  TestClient other(_server.Port(), _server.Keys(), "desktop-0002");
  ASSERT_FALSE(other.LoginGuest().empty());
  // The same secret on another phone (a copied data folder, a stolen secret).
  TestClient copy(_server.Port(), _server.Keys(), "desktop-0099");
  copy.SetUserSecret(_client.UserSecret());
  const std::string invite = "{\"inviteCode\":" + _server.Store().FindAccount(IdOf(other))->inviteCode + "}";
  for (Cmd cmd : {Cmd::SystemConfig, Cmd::InviteInput, Cmd::LogOutWeChat}) {
    GameReply reply = copy.Send(cmd, cmd == Cmd::InviteInput ? invite : "{}");
    EXPECT_EQ(reply.code, 302) << to_string(cmd);
    EXPECT_FALSE(reply.message.empty());
  }
  EXPECT_EQ(_server.Store().FindAccount(id)->invitedBy, 0);
  EXPECT_TRUE(_log.Contains("reason=\"another device\""));
  // The player's own phone is still served; the other phone's guest login is a new player there.
  EXPECT_EQ(_client.Send(Cmd::SystemConfig).code, 200);
  GameReply login = copy.Send(Cmd::LoginGuest);
  ASSERT_EQ(login.code, 200);
  copy.SetUserSecret(login.data["usersecret"].AsString());
  EXPECT_EQ(copy.Send(Cmd::SystemConfig).code, 200);
  EXPECT_EQ(Players(), 3u);
  EXPECT_EQ(_server.Store().FindAccount(id)->deviceId, "desktop-0001");
}

TEST_F(ServerHttpTest, ADeviceIdThatIsNotTextIsRefusedBeforeAnyPlayerIsMade) {
  struct Case {
    const char* name;
    std::string device;
  } cases[] = {
      {"a stray byte", std::string("desk\xff", 5)},
      {"a cut sequence", std::string("\xe4\xb8", 2)},
      {"an overlong slash", std::string("\xc0\xaf", 2)},
      {"a surrogate", std::string("\xed\xa0\x80", 3)},
      {"a NUL", std::string("de\0v", 4)},
  };
  for (const Case& c : cases) {
    // The header alone names the device: a request with no body at all.
    TestClient odd(_server.Port(), _server.Keys(), c.device);
    SentRequest r;
    r.path = odd.PathOf(Cmd::LoginGuest);
    odd.Wrap().SetRequestTarget("POST", r.path);
    r.headers = {{"Authorization", odd.Wrap().GetAuthorization()}};
    GameReply reply = odd.SendRaw(r);
    EXPECT_EQ(reply.status, 401) << c.name;
    EXPECT_EQ(reply.message, "bad device") << c.name;
  }
  EXPECT_EQ(Players(), 0u);
  TestClient chinese(_server.Port(), _server.Keys(), "设备-1");
  EXPECT_FALSE(chinese.LoginGuest().empty());
}

TEST_F(ServerHttpTest, TheWeChatLoginOfThePlayersOwnAccountMovesThemToANewPhone) {
  ASSERT_FALSE(_client.LoginGuest().empty());
  const std::int64_t id = IdOf(_client);
  const std::string openId = protocol::WeChatOpenId(_server.Keys(), _client.DeviceId());
  ASSERT_EQ(_client.Send(Cmd::LoginWeChat, CodeField(WeChatCode(_client.DeviceId(), "甲"))).code, 200);
  Grant(id, Currency::Fen, 500);

  TestClient newPhone(_server.Port(), _server.Keys(), "desktop-0002");
  newPhone.SetUserSecret(_client.UserSecret());
  // Another WeChat account cannot take the player along.
  GameReply stranger = newPhone.Send(Cmd::LoginWeChat, CodeField(WeChatCode("desktop-0002", "乙")));
  EXPECT_EQ(stranger.code, 302);
  EXPECT_EQ(_server.Store().FindAccount(id)->deviceId, "desktop-0001");
  EXPECT_EQ(_server.Store().FindAccount(id)->nickname, "甲");

  GameReply moved =
      newPhone.Send(Cmd::LoginWeChat, CodeField(WeChatCode("desktop-0002", "甲", TestServer::kNow, openId)));
  ASSERT_EQ(moved.code, 200) << moved.json;
  EXPECT_EQ(moved.data["nickname"].AsString(), "甲");
  EXPECT_EQ(_server.Store().FindAccount(id)->deviceId, "desktop-0002");
  GameReply config = newPhone.Send(Cmd::SystemConfig);
  ASSERT_EQ(config.code, 200);
  EXPECT_EQ(config.data["bogus"].AsInt(), 500);
  // The old phone is the other device now.
  EXPECT_EQ(_client.Send(Cmd::SystemConfig).code, 302);
}

// [SECTION] Refusals

TEST_F(ServerHttpTest, AnUnknownSecretIsAnsweredWithLogInAgainAndTheGuestLoginStillWorks) {
  _client.SetUserSecret("a-secret-this-server-never-issued");
  GameReply config = _client.Send(Cmd::SystemConfig);
  EXPECT_EQ(config.status, 200);
  EXPECT_EQ(config.code, 302) << config.json;  // wrapped: the client opened it
  EXPECT_FALSE(config.message.empty());
  // The client logs in again while still signing with the old secret.
  GameReply login = _client.Send(Cmd::LoginGuest);
  ASSERT_EQ(login.code, 200) << login.json;
  _client.SetUserSecret(login.data["usersecret"].AsString());
  EXPECT_EQ(_client.Send(Cmd::SystemConfig).code, 200);
  EXPECT_EQ(_server.Store().FindAccount(IdOf(_client))->deviceId, _client.DeviceId());
  // Its nonce is still checked: the same login again is a replay.
  _client.SetUserSecret("a-secret-this-server-never-issued");
  _client.Send(Cmd::LoginGuest);
  EXPECT_EQ(_client.SendRaw(_client.Last()).message, "replay");
  EXPECT_EQ(Players(), 2u);
}

TEST_F(ServerHttpTest, AGuestWithoutASecretCanOnlyLogIn) {
  GameReply config = _client.Send(Cmd::SystemConfig);
  EXPECT_EQ(config.code, 302);
  EXPECT_EQ(Players(), 0u);
}

TEST_F(ServerHttpTest, ABlockedPlayerIsToldSoAndNothingRuns) {
  ASSERT_FALSE(_client.LoginGuest().empty());
  ASSERT_TRUE(_server.Store().SetBanned(IdOf(_client), true));
  GameReply reply = _client.Send(Cmd::InviteInput, "{\"inviteCode\":10000002}");
  EXPECT_EQ(reply.code, 402);
  EXPECT_EQ(_client.Send(Cmd::SystemConfig).code, 402);
}

TEST_F(ServerHttpTest, AuthenticationFailuresAreRefusedAndChangeNothing) {
  ASSERT_FALSE(_client.LoginGuest().empty());
  const std::int64_t id = IdOf(_client);
  // A request that would change something: binding an inviter.
  TestClient other(_server.Port(), _server.Keys(), "desktop-0002");
  ASSERT_FALSE(other.LoginGuest().empty());
  const std::string fields = "{\"inviteCode\":" + _server.Store().FindAccount(IdOf(other))->inviteCode + "}";

  auto header = [](const SentRequest& r) {
    for (const auto& [name, value] : r.headers)
      if (name == "Authorization") return value;
    return std::string();
  };
  auto withHeader = [](SentRequest r, std::string value) {
    for (auto& [name, v] : r.headers)
      if (name == "Authorization") v = std::move(value);
    return r;
  };
  // Builds a signed request without sending it.
  auto build = [&](TestClient& c) {
    SentRequest r;
    r.path = c.PathOf(Cmd::InviteInput);
    c.Wrap().SetRequestTarget("POST", r.path);
    r.body = c.Wrap().GetHttpBody(c.Record(fields));
    r.headers = {{"Authorization", c.Wrap().GetAuthorization()}};
    return r;
  };

  struct Case {
    const char* name;
    std::function<SentRequest()> make;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"missing header", [&] { SentRequest r = build(_client); r.headers.clear(); return r; }, "missing authorization"},
      {"forged signature",
       [&] {
         SentRequest r = build(_client);
         std::string h = header(r);
         h[h.size() - 2] = h[h.size() - 2] == 'A' ? 'B' : 'A';
         return withHeader(r, h);
       },
       "bad signature"},
      {"altered body",
       [&] {
         SentRequest r = build(_client);
         r.body[r.body.size() / 2] = r.body[r.body.size() / 2] == 'A' ? 'B' : 'A';
         return r;
       },
       "bad signature"},
      {"another path",
       [&] {
         SentRequest r = build(_client);
         r.path = _client.PathOf(Cmd::LogOutWeChat);
         return r;
       },
       "bad signature"},
      {"signed by another player",
       [&] {
         SentRequest r = build(_client);
         SentRequest theirs = build(other);
         return withHeader(r, header(theirs));
       },
       "bad signature"},
      {"stale",
       [&] {
         _client.Wrap().SetClock([] { return TestServer::kNow - 301; });
         SentRequest r = build(_client);
         _client.Wrap().SetClock([] { return TestServer::kNow; });
         return r;
       },
       "stale"},
      {"not our scheme", [&] { return withHeader(build(_client), "Bearer abc"); }, "bad header"},
  };
  for (const Case& c : cases) {
    GameReply reply = _client.SendRaw(c.make());
    EXPECT_EQ(reply.status, 401) << c.name;
    EXPECT_EQ(reply.message, c.reason) << c.name;
    EXPECT_EQ(_server.Store().FindAccount(id)->invitedBy, 0) << c.name;
  }

  // Replayed: the first goes through, the same bytes again are refused.
  SentRequest once = build(_client);
  EXPECT_EQ(_client.SendRaw(once).code, 200);
  ASSERT_EQ(_server.Store().FindAccount(id)->invitedBy, IdOf(other));
  ASSERT_TRUE(_server.Store().Transact([&](StorageTx& tx) {
    auto a = tx.LoadAccount(id);
    a->invitedBy = 0;
    return tx.SaveProgress(*a) ? ServerError::None : ServerError::Storage;
  }) == ServerError::None);
  GameReply replay = _client.SendRaw(once);
  EXPECT_EQ(replay.status, 401);
  EXPECT_EQ(replay.message, "replay");
  EXPECT_EQ(_server.Store().FindAccount(id)->invitedBy, 0);
}

TEST_F(ServerHttpTest, ARefusedRequestReplayedLaterIsAReplayNotASecondTry) {
  ASSERT_FALSE(_client.LoginGuest().empty());
  ASSERT_EQ(_client.Send(Cmd::LoginWeChat, CodeField(WeChatCode(_client.DeviceId(), "甲"))).code, 200);
  const std::int64_t id = IdOf(_client);
  // Refused for want of cash, then the cash arrives and someone sends the same bytes again.
  ASSERT_EQ(_client.Send(Cmd::WithDraw, R"({"withDrawType":1,"withDrawId":1,"type":2})").code, 601);
  const SentRequest refused = _client.Last();
  Grant(id, Currency::Fen, 1000);
  GameReply replay = _client.SendRaw(refused);
  EXPECT_EQ(replay.status, 401);
  EXPECT_EQ(replay.message, "replay");
  EXPECT_EQ(_server.Store().FindAccount(id)->fen, 1000);

  // A blocked player's request is no second try after the block is lifted either.
  ASSERT_TRUE(_server.Store().SetBanned(id, true));
  ASSERT_EQ(_client.Send(Cmd::WithDraw, R"({"withDrawType":1,"withDrawId":1,"type":2})").code, 402);
  const SentRequest blocked = _client.Last();
  ASSERT_TRUE(_server.Store().SetBanned(id, false));
  EXPECT_EQ(_client.SendRaw(blocked).message, "replay");
  EXPECT_EQ(_server.Store().FindAccount(id)->fen, 1000);
}

TEST_F(ServerHttpTest, TestModeRequestsAreRefusedUnlessTheServerWasStartedForThem) {
  GameReply refused = _client.SendTestMode(Cmd::LoginGuest);
  EXPECT_EQ(refused.status, 401);
  EXPECT_EQ(refused.message, "test requests are refused");
  EXPECT_EQ(Players(), 0u);

  TestServer testServer(TestServer::Config{.testMode = true, .mediaDir = {}});
  TestClient tester(testServer.Port(), testServer.Keys());
  GameReply login = tester.SendTestMode(Cmd::LoginGuest);
  ASSERT_EQ(login.code, 200) << login.text;
  tester.SetUserSecret(login.data["usersecret"].AsString());
  GameReply config = tester.SendTestMode(Cmd::SystemConfig);
  EXPECT_EQ(config.code, 200);
  EXPECT_EQ(config.data["userLevel"].AsInt(), 1);
  // Wrapped requests still work beside them.
  EXPECT_EQ(tester.Send(Cmd::SystemConfig).code, 200);
}

TEST_F(ServerHttpTest, ABodyThatIsNoRecordIsRefusedWhole) {
  ASSERT_FALSE(_client.LoginGuest().empty());
  for (const char* json : {"[1,2]", "not json", "\"text\"", "{\"vc\":"}) {
    SentRequest r;
    r.path = _client.PathOf(Cmd::LoginGuest);
    _client.Wrap().SetRequestTarget("POST", r.path);
    r.body = _client.Wrap().GetHttpBody(json);
    r.headers = {{"Authorization", _client.Wrap().GetAuthorization()}};
    GameReply reply = _client.SendRaw(r);
    EXPECT_EQ(reply.status, 400) << json;
  }
  EXPECT_EQ(Players(), 1u);
}

TEST_F(ServerHttpTest, PathsAndMethodsOutsideTheTableAreRefused) {
  SentRequest unknown;
  unknown.path = "/api/v1/nothing";
  EXPECT_EQ(_client.SendRaw(unknown).status, 404);
  SentRequest get;
  get.method = "GET";
  get.path = _client.PathOf(Cmd::LoginGuest);
  GameReply reply = _client.SendRaw(get);
  EXPECT_EQ(reply.status, 405);
  EXPECT_EQ(reply.message, "this command takes POST");
  EXPECT_EQ(Players(), 0u);
}

TEST_F(ServerHttpTest, ACommandTheServerDoesNotOfferIsAnsweredWithoutData) {
  ASSERT_FALSE(_client.LoginGuest().empty());
  GameReply reply = _client.Send(Cmd::GetLevel);  // the game never sends it
  EXPECT_EQ(reply.code, 200);
  EXPECT_EQ(reply.DataText(), "");
}

TEST_F(ServerHttpTest, AnOversizedBodyIsRefused) {
  SentRequest big;
  big.path = _client.PathOf(Cmd::LoginGuest);
  big.body.assign(200 * 1024, 'A');
  big.headers = {{"Authorization", "IQW1 x"}};
  EXPECT_EQ(_client.SendRaw(big).status, 413);
}

// [SECTION] Operation

TEST_F(ServerHttpTest, PlayersAndBalancesSurviveARestart) {
  const std::string secret = _client.LoginGuest();
  ASSERT_FALSE(secret.empty());
  Grant(IdOf(_client), Currency::Fen, 250);
  _server.Restart();
  _client.SetPort(_server.Port());
  GameReply config = _client.Send(Cmd::SystemConfig);
  ASSERT_EQ(config.code, 200) << config.json;
  EXPECT_EQ(config.data["bogus"].AsInt(), 250);
  // The replay memory survives too.
  SentRequest before = _client.Last();
  _server.Restart();
  _client.SetPort(_server.Port());
  EXPECT_EQ(_client.SendRaw(before).message, "replay");
}

TEST_F(ServerHttpTest, HealthAndMetricsAreServed) {
  ASSERT_FALSE(_client.LoginGuest().empty());
  _client.Send(Cmd::SystemConfig);
  _client.SendTestMode(Cmd::SystemConfig);
  auto health = Get(_server.Port(), "/healthz");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  EXPECT_EQ(health->body, "ok\n");
  auto metrics = Get(_server.Port(), "/metrics");
  ASSERT_TRUE(metrics);
  EXPECT_NE(metrics->body.find("iq_requests_total{command=\"LoginGuest\",code=\"200\"} 1\n"), std::string::npos)
      << metrics->body;
  EXPECT_NE(metrics->body.find("iq_requests_total{command=\"SystemConfig\",code=\"200\"} 1\n"), std::string::npos);
  EXPECT_NE(metrics->body.find("iq_requests_total{command=\"SystemConfig\",code=\"401\"} 1\n"), std::string::npos);
  EXPECT_NE(metrics->body.find("iq_request_seconds_count 3\n"), std::string::npos);
}

TEST_F(ServerHttpTest, RequestLogLinesCarryNoSecrets) {
  const std::string secret = _client.LoginGuest();
  _client.Send(Cmd::SystemConfig);
  _client.SetUserSecret("wrong");
  _client.Send(Cmd::SystemConfig);
  ASSERT_TRUE(_log.Contains("request SystemConfig code=200"));
  ASSERT_TRUE(_log.Contains("request SystemConfig code=302"));
  for (const auto& line : _log.Lines()) {
    EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(iq_server::UserSecrets::Hash(secret)), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("IQW1 "), std::string::npos) << line.text;
  }
}

TEST(ServerMediaTest, TheMediaFolderIsServedAndNothingOutsideIt) {
  platform::Log::Capture quiet;
  ScratchDir media;
  std::filesystem::create_directories(media.File("IdiomScholar/Picture"));
  ScratchDir::Write(media.File("IdiomScholar/Picture/p1.png"), "png bytes");
  TestServer server(TestServer::Config{.testMode = false, .mediaDir = media.Path()});
  if (IsSkipped()) return;  // no database for this backend: the server did not start
  httplib::Client http("127.0.0.1", server.Port());
  auto file = http.Get("/media/IdiomScholar/Picture/p1.png");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->status, 200);
  EXPECT_EQ(file->body, "png bytes");
  for (const char* path : {"/media/../game.db", "/media/IdiomScholar/../../game.db", "/media/%2e%2e/game.db"}) {
    auto outside = http.Get(path);
    ASSERT_TRUE(outside);
    EXPECT_NE(outside->status, 200) << path;
    EXPECT_EQ(outside->body.find("SQLite"), std::string::npos) << path;
  }
}

}  // namespace
}  // namespace iqtest

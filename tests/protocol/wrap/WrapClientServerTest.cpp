/*
 * Runs a WrapClient against a WrapServer in memory, with no network between them. Request wraps a
 * body and signs a header, Verify checks both and yields the plaintext and nonce, SealReply
 * answers under that nonce, and the client opens the reply by matching it to an outstanding
 * request. Most tests break one link of that chain and check which error results. Both sides read
 * their time from the fixture, so a test moves time by assigning to clientNow or serverNow.
 */
#include <gtest/gtest.h>

#include "protocol/wrap/Base64.h"
#include "protocol/wrap/CryptoTestSupport.h"
#include "protocol/wrap/WrapClient.h"
#include "protocol/wrap/WrapProtocol.h"
#include "protocol/wrap/WrapServer.h"
#include "platform/base/Log.h"

using namespace protocol;

namespace {

const std::string kSecret = "us-4711";

// A client and a server sharing the vector keys and one clock the test moves.
class WrapClientServerTest : public ::testing::Test {
protected:
  // The lookup receives the user hash from the header and returns the matching secret, which the
  // server needs to check the signature. An empty optional means the player is not known.
  WrapClientServerTest() : server(cryptotest::VectorKeys(), [](std::string_view hash) -> std::optional<std::string> {
                             if (hash == WrapProtocol::UserHash(kSecret)) return kSecret;
                             return std::nullopt;
                           }) {
    client.SetKeys(cryptotest::VectorKeys());
    client.SetDeviceId("desktop-0001");
    client.SetUserSecret(kSecret);
    // The lambda reads the member at each call, so later assignments to clientNow take effect
    // without setting the clock again.
    client.SetClock([this] { return clientNow; });
    server.SetClock([this] { return serverNow; });
  }

  struct Sent {
    std::string header;
    std::string body;
  };
  // The client's side of one request, as the game makes it.
  Sent Request(const std::string& json, const std::string& path = "/api/v1/config/system") {
    // The order matters: target first, then body, then header, because the signature covers the
    // method, path and wrapped body. With empty json GetHttpBody is not called at all, as for a
    // request without a body.
    client.SetRequestTarget("POST", path);
    Sent s;
    if (!json.empty()) s.body = client.GetHttpBody(json);
    s.header = client.GetAuthorization();
    return s;
  }
  // The path and method are what the server believes it received. Passing values other than the
  // signed ones imitates a request that was redirected on the way.
  WrapResult<WrapServer::VerifiedRequest> Verify(const Sent& s, const std::string& path = "/api/v1/config/system",
                                                 const std::string& method = "POST") {
    return server.Verify(method, path, s.header, s.body);
  }

  // Client and server time are separate, so a test can open a gap between them. They start equal.
  std::int64_t clientNow = 1717200000;
  std::int64_t serverNow = 1717200000;
  WrapClient client;
  WrapServer server;
};

TEST_F(WrapClientServerTest, ARequestAndItsReplyMakeTheRoundTrip) {
  Sent s = Request(R"({"userSecret":"us-4711","vc":35})");
  // Nothing of the plaintext shows on the wire.
  EXPECT_EQ(s.body.find("us-4711"), std::string::npos);
  EXPECT_EQ(s.header.find("us-4711"), std::string::npos);
  WrapResult<WrapServer::VerifiedRequest> req = Verify(s);
  ASSERT_TRUE(req) << to_string(req.error());
  EXPECT_EQ(req.value().json, R"({"userSecret":"us-4711","vc":35})");
  EXPECT_EQ(req.value().deviceId, "desktop-0001");
  EXPECT_EQ(req.value().userHash, WrapProtocol::UserHash(kSecret));
  // Making the header registers the request as outstanding. It stays so until its reply is opened,
  // which brings the count back to 0 below.
  EXPECT_EQ(client.OutstandingRequests(), 1u);

  // The reply must carry the nonce of the request, since that is how the client finds the request
  // it answers.
  std::string reply = server.SealReply(req.value().nonce, R"({"code":200})").value();
  EXPECT_EQ(client.GetResponseBody(reply), R"({"code":200})");
  EXPECT_EQ(client.OutstandingRequests(), 0u);
}

TEST_F(WrapClientServerTest, EveryBodyGetsAFreshIvAndEveryHeaderAFreshNonce) {
  // Text, target and clock are the same for both requests, so a difference can come only from the
  // fresh IV and nonce.
  Sent a = Request("{}");
  Sent b = Request("{}");
  EXPECT_NE(a.body, b.body);
  EXPECT_NE(WrapProtocol::ParseAuthorization(a.header).value().nonce,
            WrapProtocol::ParseAuthorization(b.header).value().nonce);
}

TEST_F(WrapClientServerTest, AnEmptyBodyIsSignedAsEmptyEvenAfterAnEarlierBody) {
  // Leaves an earlier body behind in the client. If GetAuthorization still signed that one, the
  // empty request that follows would fail as BadSignature.
  Request(R"({"a":1})");
  Sent guest = Request("", "/api/v1/login/guest");
  EXPECT_TRUE(guest.body.empty());
  EXPECT_TRUE(Verify(guest, "/api/v1/login/guest"));
}

TEST_F(WrapClientServerTest, AGuestWithoutASecretIsAcceptedAsTheEmptySecret) {
  client.SetUserSecret("");
  WrapResult<WrapServer::VerifiedRequest> r = Verify(Request("{}"));
  ASSERT_TRUE(r) << to_string(r.error());
  // The fixture's lookup knows only kSecret, so the server itself has to accept the hash of the
  // empty secret.
  EXPECT_EQ(r.value().userHash, WrapProtocol::UserHash(""));
}

TEST_F(WrapClientServerTest, TheServerRefusesWhatWasNotSignedAsSent) {
  struct Case {
    const char* what;
    std::function<void(Sent&, std::string& path, std::string& method)> change;
    WrapError error;
  };
  // The replaced values keep a valid form, so the header still parses and the refusal comes from
  // the intended check. The other body is even sealed under the right key and would open; the
  // signature alone exposes it.
  const Case cases[] = {
      {"other path", [](Sent&, std::string& p, std::string&) { p = "/api/v1/withdraw"; }, WrapError::BadSignature},
      {"other method", [](Sent&, std::string&, std::string& m) { m = "PUT"; }, WrapError::BadSignature},
      {"other body",
       [this](Sent& s, std::string&, std::string&) { s.body = client.GetHttpBody(R"({"vc":36})"); },
       WrapError::BadSignature},
      {"body dropped", [](Sent& s, std::string&, std::string&) { s.body.clear(); }, WrapError::BadSignature},
      {"other device",
       [](Sent& s, std::string&, std::string&) {
         // Skips the four characters of "dev=" and replaces up to the next comma, leaving the
         // neighbouring fields alone.
         size_t at = s.header.find("dev=") + 4;
         s.header.replace(at, s.header.find(',', at) - at, Base64::EncodeUrl("desktop-0002"));
       },
       WrapError::BadSignature},
      {"flipped signature",
       [](Sent& s, std::string&, std::string&) {
         // The signature is the last field, so the fifth character from the end lies inside it.
         char& c = s.header[s.header.size() - 5];
         c = c == 'A' ? 'B' : 'A';
       },
       WrapError::BadSignature},
      {"unknown player",
       [](Sent& s, std::string&, std::string&) {
         // A user hash is 64 hex digits, so the new one replaces the old exactly.
         size_t at = s.header.find("usr=") + 4;
         s.header.replace(at, 64, WrapProtocol::UserHash("someone else"));
       },
       WrapError::UnknownUser},
      {"other key id",
       [](Sent& s, std::string&, std::string&) { s.header.replace(s.header.find("kid=test-1"), 10, "kid=test-2"); },
       WrapError::UnknownKey},
      {"not our scheme", [](Sent& s, std::string&, std::string&) { s.header = "Basic dXNlcjpwYXNz"; },
       WrapError::BadHeader},
  };
  for (const Case& c : cases) {
    // A new request per case brings a new nonce, so no case can be refused as a replay of an
    // earlier one.
    Sent s = Request(R"({"vc":35})");
    std::string path = "/api/v1/config/system";
    std::string method = "POST";
    c.change(s, path, method);
    WrapResult<WrapServer::VerifiedRequest> r = Verify(s, path, method);
    ASSERT_FALSE(r) << c.what;
    EXPECT_EQ(r.error(), c.error) << c.what << ": " << to_string(r.error());
  }
}

TEST_F(WrapClientServerTest, ABodyUnderAnotherKeyIsSignedButDoesNotOpen) {
  // Same signing key (the header verifies), another body key: the tag catches it.
  WrapClient foreign;
  foreign.SetKeys(cryptotest::OtherKeys());
  Sent s;
  s.body = foreign.GetHttpBody(R"({"vc":35})");
  // Signs the foreign body directly with the vector keys, because a client holding one key set
  // could not produce this mixture.
  WrapResult<std::string> header = WrapProtocol::Authorize(cryptotest::VectorKeys(), kSecret, "desktop-0001",
                                                           clientNow, cryptotest::Sequence(7, 16), "POST",
                                                           "/api/v1/config/system", s.body);
  s.header = header.value();
  EXPECT_EQ(Verify(s).error(), WrapError::Tampered);
}

TEST_F(WrapClientServerTest, StaleAndReplayedRequestsAreRefused) {
  Sent s = Request("{}");
  // Exactly at the edge of the window a request is still accepted.
  serverNow = clientNow + WrapProtocol::kWindowSeconds;
  ASSERT_TRUE(Verify(s));
  // The same request again, still inside the window.
  EXPECT_EQ(Verify(s).error(), WrapError::Replay);

  // A new request is needed here: with the used nonce, the result could not be told from a replay.
  Sent late = Request("{}");
  serverNow = clientNow + WrapProtocol::kWindowSeconds + 1;
  EXPECT_EQ(Verify(late).error(), WrapError::Stale);
  Sent early = Request("{}");
  serverNow = clientNow - WrapProtocol::kWindowSeconds - 1;
  EXPECT_EQ(Verify(early).error(), WrapError::Stale);
}

TEST_F(WrapClientServerTest, TheClientOpensOnlyGenuineRepliesToItsOwnOpenRequests) {
  platform::Log::Capture capture;
  Sent s = Request("{}");
  std::string nonce = Verify(s).value().nonce;
  std::string reply = server.SealReply(nonce, R"({"code":200})").value();

  // Altered: refused, and the genuine reply still opens afterwards.
  std::string altered = reply;
  // The sixth character from the end belongs to the tag and sits before any padding, so the text
  // still decodes and the tag check must refuse it.
  altered[altered.size() - 6] = altered[altered.size() - 6] == 'A' ? 'B' : 'A';
  // GetResponseBody turns a failure into an empty string and logs it. A failed attempt must not
  // use up the outstanding request, or the genuine reply below would be refused.
  EXPECT_EQ(client.GetResponseBody(altered), "");
  EXPECT_EQ(client.GetResponseBody(reply.substr(0, reply.size() - 8)), "");
  EXPECT_EQ(client.GetResponseBody("{\"code\":200}"), "");
  EXPECT_EQ(client.GetResponseBody(reply), R"({"code":200})");
  // Replayed: that request has had its answer.
  EXPECT_EQ(client.OpenReply(reply).error(), WrapError::UnknownRequest);
  // A reply for a request this client never made.
  std::string foreign = server.SealReply(Base64::EncodeUrl(cryptotest::Sequence(0x55, 16)), "{}").value();
  EXPECT_EQ(client.OpenReply(foreign).error(), WrapError::UnknownRequest);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "tampered"));
}

TEST_F(WrapClientServerTest, RepliesLaterThanTwiceTheWindowAreNotWaitedFor) {
  Sent s = Request("{}");
  std::string reply = server.SealReply(Verify(s).value().nonce, "{}").value();
  // One second past twice the window. The reply itself is genuine, but the client has dropped the
  // request, so the count is 0 as well.
  clientNow += 2 * WrapProtocol::kWindowSeconds + 1;
  EXPECT_EQ(client.OpenReply(reply).error(), WrapError::UnknownRequest);
  EXPECT_EQ(client.OutstandingRequests(), 0u);
}

TEST_F(WrapClientServerTest, WithoutKeysNothingIsWrappedAndTheFailureIsLogged) {
  platform::Log::Capture capture;
  WrapClient bare;
  EXPECT_EQ(bare.GetHttpBody("{}"), "");
  EXPECT_EQ(bare.GetAuthorization(), "");
  // The text is no valid reply either, so NoKeys shows that missing keys are reported ahead of a
  // bad format.
  EXPECT_EQ(bare.OpenReply("x.y").error(), WrapError::NoKeys);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "no keys"));
}

}  // namespace

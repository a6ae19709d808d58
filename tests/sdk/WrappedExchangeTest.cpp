// A normal build end to end: the SDK bridge over an SDK that wraps with the IQW1 scheme, and a
// loopback server that verifies and answers with the same scheme. Both ends read one key file.

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>

#include "protocol/wrap/WrapClient.h"
#include "protocol/wrap/WrapProtocol.h"
#include "protocol/wrap/WrapServer.h"
#include "net/NetFixture.h"
#include "platform/base/Log.h"
#include "platform/MethodTable.h"
#include "sdk/GL_SDK.h"
#include "support/ScratchDir.h"

using protocol::WrapClient;
using protocol::WrapKeys;
using protocol::WrapServer;
using iqtest::ServedReply;
using iqtest::ServedRequest;
using platform::JavaValue;
using platform::Log;
using platform::LogLevel;

namespace {

// The client is given this value, and the server finds it again by its hash; the first test's body
// also contains it, to look for it on the wire.
const std::string kSecret = "us-4711";

// Joins both ends of the scheme. Comm sends through GL_SDK, whose Java calls land in client; Serve
// then verifies with wrap, records the plain text and seals replyJson. Tests change the outcome by
// setting alter or by replacing wrap. Serve runs on the server's threads, so it holds the mutex,
// and a test that replaces wrap must hold it too.
class WrappedExchangeTest : public nettest::NetFixture {
protected:
  void SetUp() override {
    NetFixture::SetUp();
    AppSetting::IsTestHost = false;
    keyFile = dir.File("sdk_keys.json");
    ASSERT_TRUE(WrapKeys::CreateFile(keyFile, "k1"));

    // The SDK side: what the desktop SDK registers under the entry class.
    client.SetKeys(WrapKeys::LoadFile(keyFile).value());
    client.SetDeviceId("desktop-0001");
    auto table = std::make_shared<platform::MethodTable>(GL_SDK::EntryClassName);
    auto text = [](const auto& args, size_t i) { return JavaValue::At(args, i).AsString(); };
    // Does nothing, but Init calls it, so the table has to offer it.
    table->Method("setContext", [](const auto&) {});
    table->Method("setUserSecret", [this, text](const auto& a) { client.SetUserSecret(text(a, 0)); });
    table->Method("setRequestTarget", [this, text](const auto& a) { client.SetRequestTarget(text(a, 0), text(a, 1)); });
    table->Method("getHttpBody", [this, text](const auto& a) { return client.GetHttpBody(text(a, 0)); });
    table->Method("getAuthorization", [this](const auto&) { return client.GetAuthorization(); });
    table->Method("getResponseBody", [this, text](const auto& a) { return client.GetResponseBody(text(a, 0)); });
    platform::JavaBridge::RegisterClass(table->ClassName(), table);
    GL_SDK::instance().Init();
    // Comes after Init because the secret reaches client through the bridge, which has no SDK to
    // pass it to before then.
    GL_SDK::instance().SetUserSecret(kSecret);

    // The server side, on the server's threads.
    wrap.emplace(WrapKeys::LoadFile(keyFile).value(), [](std::string_view hash) -> std::optional<std::string> {
      // The request names its user by hash, and this lookup turns the hash back into the secret;
      // an unknown hash yields no value.
      if (hash == protocol::WrapProtocol::UserHash(kSecret)) return kSecret;
      return std::nullopt;
    });
    server.SetHandler([this](const ServedRequest& in) { return Serve(in); });
  }

  ServedReply Serve(const ServedRequest& in) {
    std::lock_guard lock(mutex);
    // Method, path, header and body are checked together. A refusal is answered with status 401
    // and the reason as message, and it returns before anything is recorded.
    auto req = wrap->Verify(in.method, in.path, in.Header("Authorization"), in.body);
    if (!req) return ServedReply::Json(R"({"status":false,"code":401,"message":")" +
                                           std::string(to_string(req.error())) + "\"}",
                                       401);
    plaintexts.push_back(req.value().json);
    // Sealed with the nonce of this request, which ties the reply to it and lets the client turn
    // down a reply that belongs to another.
    std::string reply = wrap->SealReply(req.value().nonce, replyJson).value();
    // Runs after sealing, so a change made here is not covered by the seal.
    if (alter) alter(reply);
    lastReply = reply;
    return ServedReply::Of(200, reply, "text/plain");
  }

  // Returns no value when the callback did not run, which is how the tests recognise a refusal.
  // The callback writes to a local, so pumping has to finish before the return.
  std::optional<std::string> SendAndWait(Cmd cmd, const std::string& body) {
    std::optional<std::string> data;
    Comm().Send(cmd, body, [&data](const std::string& d) { data = d; });
    EXPECT_TRUE(PumpUntilIdle());
    return data;
  }

  ScratchDir dir;
  std::string keyFile;
  WrapClient client;
  std::mutex mutex;
  std::optional<WrapServer> wrap;
  // The callback is handed only the data member, hence {"coupon":120} in the expectations.
  std::string replyJson = R"({"status":true,"code":200,"message":"","data":{"coupon":120}})";
  std::function<void(std::string&)> alter;
  std::vector<std::string> plaintexts;
  std::string lastReply;
};

TEST_F(WrappedExchangeTest, ARequestIsWrappedSignedVerifiedAndItsReplyUnwrapped) {
  const std::string body = R"({"userSecret":"us-4711","vc":35})";
  EXPECT_EQ(SendAndWait(Cmd::SystemConfig, body), R"({"coupon":120})");
  // The server recovered exactly the text that was sent, while the check on the sent body below
  // shows that the secret was not readable in transit.
  ASSERT_EQ(plaintexts, std::vector<std::string>{body});
  ServedRequest sent = server.Received().at(0);
  EXPECT_EQ(sent.body.find("us-4711"), std::string::npos);
  // rfind from position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(sent.Header("Authorization").rfind("IQW1 kid=k1,", 0), 0u);
  // A reply that was accepted must also clear the client's record of its request.
  EXPECT_EQ(client.OutstandingRequests(), 0u);

  // An empty body is signed as empty, and a second request gets a header of its own.
  EXPECT_EQ(SendAndWait(Cmd::Clockin, ""), R"({"coupon":120})");
  EXPECT_NE(server.Received().at(1).Header("Authorization"), sent.Header("Authorization"));
}

TEST_F(WrappedExchangeTest, AnAlteredOrTruncatedReplyIsRefusedAndTheNextOneStillWorks) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> alter;
  };
  // The first case writes B over an A and A over anything else, so the byte really changes. The
  // last one sends the bare JSON, which must not pass just because it is readable.
  const Case cases[] = {
      {"flipped byte", [](std::string& r) { r[r.size() - 8] = r[r.size() - 8] == 'A' ? 'B' : 'A'; }},
      {"truncated", [](std::string& r) { r.resize(r.size() - 10); }},
      {"plain envelope", [this](std::string& r) { r = replyJson; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    alter = c.alter;
    Log::Capture capture;
    EXPECT_FALSE(SendAndWait(Cmd::SystemConfig, "{}"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "~~~sdk: reply refused"));
  }
  // Sends an intact reply again: the three refusals must not have left the client unable to accept
  // it.
  alter = nullptr;
  EXPECT_TRUE(SendAndWait(Cmd::SystemConfig, "{}"));
}

TEST_F(WrappedExchangeTest, AReplayedReplyIsRefused) {
  ASSERT_TRUE(SendAndWait(Cmd::SystemConfig, "{}"));
  const std::string old = lastReply;
  // Captured by value, because Serve overwrites lastReply with each exchange. The old reply is
  // intact, but its request was finished by the first exchange, so the client no longer knows it.
  alter = [old](std::string& r) { r = old; };
  Log::Capture capture;
  EXPECT_FALSE(SendAndWait(Cmd::SystemConfig, "{}"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "unknown request"));
}

TEST_F(WrappedExchangeTest, AServerWithAnotherKeyOrClockRefusesAndNoCallbackRuns) {
  // The same key id k1 in a second file, so the refusal comes from the key itself and not from an
  // unknown id.
  ASSERT_TRUE(WrapKeys::CreateFile(dir.File("other.json"), "k1"));
  {
    std::lock_guard lock(mutex);
    wrap.emplace(WrapKeys::LoadFile(dir.File("other.json")).value(), nullptr);
  }
  Log::Capture capture;
  EXPECT_FALSE(SendAndWait(Cmd::SystemConfig, "{}"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "HTTP status 401"));
  // Serve records only verified requests, so an empty list shows that the refusal happened at
  // verification.
  EXPECT_TRUE(plaintexts.empty());

  {
    std::lock_guard lock(mutex);
    // The right key again and a lookup that accepts each hash, which leaves the clock as the
    // reason for refusal.
    wrap.emplace(WrapKeys::LoadFile(keyFile).value(), [](std::string_view) { return std::optional<std::string>(kSecret); });
    wrap->SetClock([] { return std::int64_t{4102444800}; });  // 2100: the header is stale
  }
  EXPECT_FALSE(SendAndWait(Cmd::SystemConfig, "{}"));
  // The request did arrive with a body, so it was turned down by the server and not held back by
  // the client.
  EXPECT_TRUE(server.Received().back().body.size() > 0);
  EXPECT_TRUE(plaintexts.empty());
}

}  // namespace

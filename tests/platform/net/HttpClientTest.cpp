/*
 * Exercises the HTTP client against a server on the loopback interface, so real sockets are used
 * without an outside network. Send only queues a request; the reply, or the failure, reaches the
 * callback during a later engine frame, which is why the tests must step frames to see a result.
 * Failures arrive through the same callback as an HttpError rather than as an exception. The same
 * path also serves file URLs and HTTPS with a per-request authority file.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "support/EngineFixture.h"
#include "support/FramePump.h"
#include "support/LoopbackServer.h"
#include "support/ScratchDir.h"
#include "support/SelfSignedCert.h"

using namespace platform;
using iqtest::LoopbackServer;
using iqtest::PumpFramesUntil;
using iqtest::ServedReply;
using iqtest::ServedRequest;

namespace {

class HttpClientTest : public iqtest::EngineFixture {
protected:
  void TearDown() override {
    // The client is reset while the engine and the server still exist: the server is a member of
    // the fixture and is destroyed only after TearDown.
    HttpClient::ResetForTests();
    EngineFixture::TearDown();
  }

  // Sends `request` and steps frames until its reply; nullopt when none came within the bound.
  std::optional<HttpResponse> Exchange(HttpRequest request, int maxFrames = 1000) {
    std::optional<HttpResponse> got;
    HttpClient::Send(std::move(request), [&got](const HttpResponse& r) { got = r; });
    // The pump's own result is not needed, because an empty `got` already tells the caller that
    // the bound was reached.
    PumpFramesUntil([&] { return got.has_value(); }, maxFrames);
    return got;
  }

  LoopbackServer server;
};

// [SECTION] Replies

TEST_F(HttpClientTest, PostSendsMethodBodyAndHeadersAndReturnsTheTextReply) {
  server.SetHandler([](const ServedRequest&) { return ServedReply::Json(R"({"ok":1})"); });
  HttpRequest req = HttpRequest::Post(server.Url("/api/v1/echo?x=1"), R"({"name":"成语"})");
  req.headers = {{"Content-Type", "application/json"}, {"Authorization", "IQW1 test"}, {"isTest", "ok"}};

  std::optional<HttpResponse> r = Exchange(req);

  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Ok()) << r->errorText;
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->Text(), R"({"ok":1})");
  EXPECT_EQ(r->contentType, "application/json");
  ASSERT_EQ(server.ReceivedCount(), 1u);
  ServedRequest got = server.Received()[0];
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.path, "/api/v1/echo?x=1");
  EXPECT_EQ(got.body, R"({"name":"成语"})");
  EXPECT_EQ(got.Header("Content-Type"), "application/json");
  EXPECT_EQ(got.Header("Authorization"), "IQW1 test");
  EXPECT_EQ(got.Header("isTest"), "ok");
  // An Expect header would ask the server to agree before the body is sent, which can delay a
  // small post.
  EXPECT_FALSE(got.HasHeader("Expect"));
}

TEST_F(HttpClientTest, AnEmptyPostSendsNoUploadButEveryHeader) {
  server.SetHandler([](const ServedRequest&) { return ServedReply::Json("{}"); });
  HttpRequest req = HttpRequest::Post(server.Url("/empty"), "");
  req.headers = {{"Authorization", "a"}, {"Content-Type", "application/json"}};

  ASSERT_TRUE(Exchange(req));

  ServedRequest got = server.Received().at(0);
  EXPECT_EQ(got.method, "POST");
  EXPECT_TRUE(got.body.empty());
  // The explicit zero tells the server that no body follows, so it has nothing to wait for.
  EXPECT_EQ(got.Header("Content-Length"), "0");
  EXPECT_EQ(got.Header("Authorization"), "a");
  EXPECT_EQ(got.Header("Content-Type"), "application/json");
}

TEST_F(HttpClientTest, TheCallbackRunsOnALaterFrameNeverInsideSend) {
  server.SetHandler([](const ServedRequest&) { return ServedReply::Json("{}"); });
  bool called = false;
  bool calledInFrame = false;
  HttpClient::Send(HttpRequest::Get(server.Url("/")), [&](const HttpResponse&) {
    called = true;
    calledInFrame = Engine::Instance().InFrame();
  });
  EXPECT_FALSE(called);
  // A request counts as pending from Send until its reply is delivered, so the count drops to 0
  // only with the callback.
  EXPECT_EQ(HttpClient::PendingRequests(), 1u);
  ASSERT_TRUE(PumpFramesUntil([&] { return called; }));
  EXPECT_TRUE(calledInFrame);
  EXPECT_EQ(HttpClient::PendingRequests(), 0u);
}

TEST_F(HttpClientTest, AStatusOutsideTwoHundredsIsAStatusErrorThatKeepsTheBody) {
  // 201 is the one success here, so `status < 300` is enough to tell the cases apart. 302 lands
  // among the errors because redirects are not followed by default. A status error means that the
  // server did answer, hence no network error and a body that can still be read.
  for (int status : {201, 302, 404, 500, 503}) {
    SCOPED_TRACE(status);
    server.SetHandler([status](const ServedRequest&) { return ServedReply::Of(status, "reply", "text/plain"); });
    std::optional<HttpResponse> r = Exchange(HttpRequest::Post(server.Url("/s"), "x"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, status);
    bool success = status < 300;
    EXPECT_EQ(r->Ok(), success);
    EXPECT_EQ(r->error, success ? HttpError::None : HttpError::Status);
    EXPECT_FALSE(r->IsNetworkError());
    EXPECT_EQ(r->body, "reply");
  }
}

TEST_F(HttpClientTest, BinaryDownloadsKeepEveryByte) {
  std::string bytes;
  // All 256 byte values, then the same again, make 512 bytes. They include zero and line ends, so
  // a reply cut at the first zero byte or converted as text would not compare equal.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  bytes += bytes;
  server.SetHandler([bytes](const ServedRequest&) { return ServedReply::Of(200, bytes, "image/png"); });

  std::optional<HttpResponse> r = Exchange(HttpRequest::Get(server.Url("/head.png")));

  ASSERT_TRUE(r && r->Ok());
  EXPECT_EQ(r->Bytes(), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  EXPECT_EQ(server.Received().at(0).method, "GET");
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyWhenAsked) {
  server.SetHandler([](const ServedRequest& in) {
    if (in.path != "/old") return ServedReply::Of(200, "moved here", "text/plain");
    ServedReply r = ServedReply::Of(302, "", "text/plain");
    // The target is a path without a host, so the client has to resolve it against the address of
    // the first request.
    r.headers = {{"Location", "/new"}};
    return r;
  });
  HttpRequest req = HttpRequest::Get(server.Url("/old"));
  std::optional<HttpResponse> plain = Exchange(req);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->status, 302);

  req.followRedirects = true;
  std::optional<HttpResponse> followed = Exchange(req);
  ASSERT_TRUE(followed && followed->Ok());
  EXPECT_EQ(followed->body, "moved here");
}

// [SECTION] Faults

TEST_F(HttpClientTest, AnUnansweredRequestTimesOutAfterItsOwnTimeOut) {
  server.SetHandler([](const ServedRequest&) { return ServedReply::Hang(); });
  HttpRequest req = HttpRequest::Post(server.Url("/slow"), "{}");
  // The server never answers, so only this limit can end the exchange. Unlike a bad status, a
  // timeout counts as a network error.
  req.timeoutSeconds = 0.2f;

  std::optional<HttpResponse> r = Exchange(req);

  ASSERT_TRUE(r);
  EXPECT_EQ(r->error, HttpError::Timeout);
  EXPECT_TRUE(r->IsNetworkError());
  EXPECT_FALSE(r->errorText.empty());
}

TEST_F(HttpClientTest, AClosedPortIsRefused) {
  int port = iqtest::UnusedLoopbackPort();
  std::optional<HttpResponse> r = Exchange(HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->error, HttpError::Refused);
  // No HTTP reply was received, so there is no status to report and it stays 0.
  EXPECT_EQ(r->status, 0);
}

TEST_F(HttpClientTest, AReplyLongerThanTheLimitIsTooLarge) {
  server.SetHandler([](const ServedRequest&) { return ServedReply::Json(std::string(5000, 'x')); });
  HttpRequest req = HttpRequest::Get(server.Url("/big"));
  // The reply has 5000 bytes against a limit of 100. The body comes back empty, not cut to its
  // first 100 bytes.
  req.maxBytes = 100;
  std::optional<HttpResponse> r = Exchange(req);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->error, HttpError::TooLarge);
  EXPECT_TRUE(r->body.empty());
}

TEST_F(HttpClientTest, RequestsThatCannotBeSentFailOnALaterFrameWithoutTouchingTheNetwork) {
  struct Case {
    const char* what;
    HttpRequest request;
    HttpError error;
  };
  // These three requests use the running server's valid URL, so the method or the header is the
  // only reason left for them to fail.
  HttpRequest lowerMethod = HttpRequest::Get(server.Url("/"));
  lowerMethod.method = "post";
  HttpRequest injected = HttpRequest::Get(server.Url("/"));
  // A line break inside the value would end this header and turn the rest into a Host header of
  // its own.
  injected.headers = {{"X-Evil", "a\r\nHost: elsewhere"}};
  HttpRequest badName = HttpRequest::Get(server.Url("/"));
  badName.headers = {{"Bad Name", "v"}};
  const Case cases[] = {
      {"lower-case method", lowerMethod, HttpError::BadRequest},
      {"header injection", injected, HttpError::BadRequest},
      {"header name with space", badName, HttpError::BadRequest},
      {"other scheme", HttpRequest::Get("ftp://127.0.0.1/x"), HttpError::BadUrl},
      {"no scheme", HttpRequest::Get(server.Address() + "/x"), HttpError::BadUrl},
      {"relative file", HttpRequest::Get("file://relative/path"), HttpError::BadUrl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // True only while Send is on the stack, so a callback made directly from Send would fail the
    // check inside it. One frame is then enough, since no network is involved.
    bool inSend = true;
    std::optional<HttpResponse> got;
    HttpClient::Send(c.request, [&](const HttpResponse& r) {
      EXPECT_FALSE(inSend);
      got = r;
    });
    inSend = false;
    Frames(1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, c.error) << got->errorText;
  }
  EXPECT_EQ(server.ReceivedCount(), 0u);
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
  server.SetHandler([](const ServedRequest&) { return ServedReply::Json("{}"); });
  bool called = false;
  HttpClient::RequestId id = HttpClient::Send(HttpRequest::Get(server.Url("/")), [&](const HttpResponse&) { called = true; });
  HttpClient::Cancel(id);
  HttpClient::Cancel(id);  // twice is harmless
  // Cancelling removes the request at once, without waiting for a frame. The frames that follow
  // give a late reply the chance to show up.
  EXPECT_EQ(HttpClient::PendingRequests(), 0u);
  Frames(5);
  EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, ManyExchangesRunAtOnceAndEachGetsItsOwnReply) {
  server.SetHandler([](const ServedRequest& in) { return ServedReply::Json(in.body + "!"); });
  constexpr int kCount = 24;
  std::vector<std::string> replies(kCount);
  int done = 0;
  // Replies may finish in any order, so each callback stores its result under its own index. The
  // index is captured by value because the loop variable moves on before any callback runs; the
  // list has its full size from the start, so no slot moves.
  for (int i = 0; i < kCount; ++i)
    HttpClient::Send(HttpRequest::Post(server.Url("/n"), std::to_string(i)), [&, i](const HttpResponse& r) {
      // A failed exchange stores its error name, which the comparison below then shows in place of
      // the reply.
      replies[i] = r.Ok() ? r.body : to_string(r.error);
      ++done;
    });
  ASSERT_TRUE(PumpFramesUntil([&] { return done == kCount; }));
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(replies[i], std::to_string(i) + "!");
}

TEST_F(HttpClientTest, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
  Log::Capture capture;
  int fine = 0;
  // The unsupported scheme makes both requests fail without a connection, so both callbacks are
  // due in the same single frame and the throwing one was sent first.
  HttpClient::Send(HttpRequest::Get("ftp://x/1"), [](const HttpResponse&) { throw std::runtime_error("boom"); });
  HttpClient::Send(HttpRequest::Get("ftp://x/2"), [&](const HttpResponse&) { ++fine; });
  Frames(1);
  EXPECT_EQ(fine, 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
}

TEST_F(HttpClientTest, ErrorNamesAreLowerCaseWords) {
  const std::pair<HttpError, const char*> names[] = {
      {HttpError::None, "none"}, {HttpError::Timeout, "timeout"}, {HttpError::Refused, "refused"},
      {HttpError::Dns, "dns"},   {HttpError::Tls, "tls"},         {HttpError::Status, "status"},
      {HttpError::File, "file"}, {HttpError::TooLarge, "too large"}};
  for (auto [error, name] : names) EXPECT_STREQ(to_string(error), name);
}

// [SECTION] file:// URLs

TEST_F(HttpClientTest, FileUrlsAreReadThroughTheSameCallOnALaterFrame) {
  ScratchDir dir;
  std::string path = dir.File("level 1.png");
  // The length is given because the data holds a zero byte: 1 + 3 + 1 + 4 = 9 bytes. Without it
  // the string would end after the first 4.
  ScratchDir::Write(path, std::string("\x89PNG\0data", 9));
  std::optional<HttpResponse> got;
  // `%20` has to be decoded to the space in the file's name. A file that was read reports status
  // 200, so callers can treat it like a web reply.
  HttpClient::Send(HttpRequest::Get("file://" + dir.Path() + "/level%201.png"), [&](const HttpResponse& r) { got = r; });
  EXPECT_FALSE(got);
  Frames(1);
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->Ok());
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, std::string("\x89PNG\0data", 9));

  std::optional<HttpResponse> missing = Exchange(HttpRequest::Get("file://" + dir.File("none.png")));
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->error, HttpError::File);
}

// [SECTION] TLS

TEST_F(HttpClientTest, HttpsCertificatesAreValidated) {
  // Declared before the server, so the directory with the certificate files is destroyed after it.
  ScratchDir dir;
  iqtest::TestCertificates certs = iqtest::MakeTestCertificates(dir.Path());
  ASSERT_TRUE(certs.ok);
  LoopbackServer tls(LoopbackServer::Tls{certs.certFile, certs.keyFile});
  ASSERT_GT(tls.Port(), 0);
  tls.SetHandler([](const ServedRequest&) { return ServedReply::Json("secure"); });

  // Signed by an authority the system does not know: refused.
  std::optional<HttpResponse> untrusted = Exchange(HttpRequest::Get(tls.Url("/")));
  ASSERT_TRUE(untrusted);
  EXPECT_EQ(untrusted->error, HttpError::Tls) << untrusted->errorText;

  // The same server, with its authority trusted: the handshake and the host check pass.
  HttpRequest trusted = HttpRequest::Get(tls.Url("/"));
  // The authority file belongs to this one request; the server and its certificate are the same as
  // in the refused exchange.
  trusted.caFile = certs.caFile;
  std::optional<HttpResponse> ok = Exchange(trusted);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(ok->Ok()) << ok->errorText;
  EXPECT_EQ(ok->body, "secure");

  // A plain HTTP server behind an https URL fails the handshake.
  std::optional<HttpResponse> plain = Exchange(HttpRequest::Get("https://" + server.Address() + "/"));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->error, HttpError::Tls) << plain->errorText;
}

}  // namespace

// The HTTP front as an outside client meets it, over raw loopback sockets: framing that HTTP/1.1
// refuses, pipelined requests, header and body limits for every transfer coding, the time-outs of
// each phase, connection limits, keep-alive, TLS and the graceful stop. The handler here only
// says which request it saw, so every reply can be matched to the bytes that asked for it.

#include "server/HttpFront.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/base/Log.h"
#include "support/ScratchDir.h"
#include "support/SelfSignedCert.h"

namespace iq_server {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// One reply as read off the wire.
struct Reply {
  int status = 0;  // 0: none came (closed or timed out)
  std::string head;
  std::string body;
};

// A plain TCP connection to 127.0.0.1 that sends exactly the bytes given.
class RawConnection {
public:
  explicit RawConnection(int port) {
    _fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    _connected = ::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawConnection() { ::close(_fd); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Connected() const { return _connected; }
  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }

  // The next reply (a Content-Length body at most), waiting `limit` at most.
  Reply Read(std::chrono::milliseconds limit = 5000ms) {
    Reply reply;
    const auto deadline = Clock::now() + limit;
    size_t end = std::string::npos;
    while ((end = _pending.find("\r\n\r\n")) == std::string::npos)
      if (!Fill(deadline)) return reply;
    reply.head = _pending.substr(0, end + 4);
    _pending.erase(0, end + 4);
    reply.status = std::atoi(reply.head.c_str() + 9);
    size_t length = 0;
    const size_t at = reply.head.find("Content-Length: ");
    if (at != std::string::npos) length = std::strtoul(reply.head.c_str() + at + 16, nullptr, 10);
    while (_pending.size() < length)
      if (!Fill(deadline)) break;
    reply.body = _pending.substr(0, length);
    _pending.erase(0, std::min(length, _pending.size()));
    return reply;
  }

  // True when the server closes the connection within `limit` (whatever else it still sends).
  bool ClosedWithin(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (Fill(deadline)) {
    }
    return _eof;
  }

private:
  // Reads what arrived; false at the end of the stream or the deadline.
  bool Fill(Clock::time_point deadline) {
    if (_eof) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{_fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char buffer[16384];
    const ssize_t n = ::recv(_fd, buffer, sizeof buffer, 0);
    if (n <= 0) {
      _eof = true;
      return false;
    }
    _pending.append(buffer, static_cast<size_t>(n));
    return true;
  }

  int _fd = -1;
  bool _connected = false;
  bool _eof = false;
  std::string _pending;
};

// Says which request it answered: "METHOD target body-size".
HttpResponse Echo(const HttpRequest& r) {
  return HttpResponse::Text(200, r.method + " " + r.target + " " + std::to_string(r.body.size()));
}

class HttpFrontTest : public ::testing::Test {
protected:
  ~HttpFrontTest() override { StopFront(); }

  void StartFront(HttpFrontSettings settings = {}, HttpFront::Handler handler = Echo) {
    settings.ioThreads = 2;
    settings.workers = 4;
    _front = std::make_unique<HttpFront>(std::move(handler), std::move(settings));
    auto port = _front->Bind("127.0.0.1", 0);
    ASSERT_TRUE(port.ok()) << port.error();
    _port = port.value();
    _thread = std::thread([this] { _served = _front->Run(); });
    for (int i = 0; i < 2000 && !_front->IsRunning(); ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(_front->IsRunning());
  }
  void StopFront() {
    if (!_front) return;
    _front->Stop();
    if (_thread.joinable()) _thread.join();
    _front.reset();
  }
  static HttpLimits ShortTimeouts() {
    HttpLimits limits;
    limits.idleTimeout = 300ms;
    limits.headerTimeout = 300ms;
    limits.bodyTimeout = 300ms;
    return limits;
  }
  // GET /healthz on a connection of its own: the front still answers others.
  int Health() {
    RawConnection c(_port);
    c.Send("GET /healthz HTTP/1.1\r\nHost: t\r\n\r\n");
    return c.Read().status;
  }

  std::unique_ptr<HttpFront> _front;
  std::thread _thread;
  std::atomic<bool> _served{false};
  int _port = 0;
};

// [SECTION] Framing

TEST_F(HttpFrontTest, FramingThatHttp11RefusesIsAnswered400AndTheConnectionClosed) {
  StartFront();
  // Each request is followed by a second one that a lenient parser would take from the body: it
  // must never be answered.
  const std::string smuggled = "GET /smuggled HTTP/1.1\r\nHost: t\r\n\r\n";
  struct Case {
    const char* name;
    std::string head;
  };
  const Case cases[] = {
      {"length and chunked", "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n"},
      {"chunked and length", "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n"},
      {"two lengths", "Content-Length: 5\r\nContent-Length: 6\r\n"},
      {"a list of lengths", "Content-Length: 20, 58\r\n"},
      {"a signed length", "Content-Length: +20\r\n"},
      {"a negative length", "Content-Length: -1\r\n"},
      {"a length past 64 bits", "Content-Length: 18446744073709551616\r\n"},
      {"another coding", "Transfer-Encoding: gzip\r\n"},
      {"chunked twice in one header", "Transfer-Encoding: chunked, chunked\r\n"},
      {"chunked, then another coding", "Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n"},
      {"two hosts", "Host: u\r\n"},
  };
  for (const Case& c : cases) {
    RawConnection conn(_port);
    ASSERT_TRUE(conn.Connected());
    conn.Send("POST /x HTTP/1.1\r\nHost: t\r\n" + c.head + "\r\n0\r\n\r\n" + smuggled);
    const Reply reply = conn.Read();
    EXPECT_EQ(reply.status, 400) << c.name;
    EXPECT_NE(reply.head.find("Connection: close"), std::string::npos) << c.name;
    EXPECT_TRUE(conn.ClosedWithin(2000ms)) << c.name;
  }
  // HTTP/1.1 needs a Host; HTTP/1.0 knows no transfer codings.
  for (const char* request : {"GET /x HTTP/1.1\r\n\r\n", "POST /x HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n"}) {
    RawConnection conn(_port);
    conn.Send(request);
    EXPECT_EQ(conn.Read().status, 400) << request;
    EXPECT_TRUE(conn.ClosedWithin(2000ms)) << request;
  }
}

TEST_F(HttpFrontTest, ABodyCannotCarryARequestForTheNextClientOfTheConnection) {
  StartFront();
  // The attack of a proxy that reuses connections: a length the proxy believes and a chunked body
  // the server would believe, hiding "GET /metrics" for whoever comes next.
  RawConnection conn(_port);
  conn.Send(
      "POST /healthz HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\nContent-Length: 44\r\n\r\n"
      "0\r\n\r\nGET /metrics HTTP/1.1\r\nHost: t\r\n\r\n");
  EXPECT_EQ(conn.Read().status, 400);
  conn.Send("GET /healthz HTTP/1.1\r\nHost: t\r\n\r\n");
  EXPECT_EQ(conn.Read(500ms).status, 0);
  EXPECT_TRUE(conn.ClosedWithin(2000ms));
}

TEST_F(HttpFrontTest, RequestsSentBackToBackAreAnsweredInOrder) {
  StartFront();
  RawConnection conn(_port);
  conn.Send(
      "GET /one HTTP/1.1\r\nHost: t\r\n\r\n"
      "POST /two HTTP/1.1\r\nHost: t\r\nContent-Length: 3\r\n\r\nabc"
      "POST /three HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n3\r\ncde\r\n0\r\n\r\n"
      "GET /four HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(conn.Read().body, "GET /one 0");
  EXPECT_EQ(conn.Read().body, "POST /two 3");
  EXPECT_EQ(conn.Read().body, "POST /three 5");
  EXPECT_EQ(conn.Read().body, "GET /four 0");
  EXPECT_TRUE(conn.ClosedWithin(2000ms));
}

TEST_F(HttpFrontTest, KeepAliveFollowsTheVersionAndTheConnectionHeader) {
  StartFront();
  {
    RawConnection conn(_port);  // HTTP/1.1 stays open
    conn.Send("GET /a HTTP/1.1\r\nHost: t\r\n\r\n");
    EXPECT_EQ(conn.Read().status, 200);
    conn.Send("GET /b HTTP/1.1\r\nHost: t\r\n\r\n");
    EXPECT_EQ(conn.Read().body, "GET /b 0");
  }
  {
    RawConnection conn(_port);  // HTTP/1.0 closes unless asked
    conn.Send("GET /a HTTP/1.0\r\n\r\n");
    const Reply reply = conn.Read();
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.head.rfind("HTTP/1.0 200", 0), 0u) << reply.head;
    EXPECT_TRUE(conn.ClosedWithin(2000ms));
  }
  {
    RawConnection conn(_port);
    conn.Send("GET /a HTTP/1.0\r\nConnection: keep-alive\r\n\r\n");
    EXPECT_EQ(conn.Read().status, 200);
    conn.Send("GET /b HTTP/1.0\r\nConnection: keep-alive\r\n\r\n");
    EXPECT_EQ(conn.Read().body, "GET /b 0");
  }
}

TEST_F(HttpFrontTest, AClientThatWaitsForContinueGetsItBeforeSendingTheBody) {
  StartFront();
  RawConnection conn(_port);
  conn.Send("POST /up HTTP/1.1\r\nHost: t\r\nContent-Length: 4\r\nExpect: 100-continue\r\n\r\n");
  EXPECT_EQ(conn.Read().status, 100);
  conn.Send("data");
  EXPECT_EQ(conn.Read().body, "POST /up 4");
}

TEST_F(HttpFrontTest, HeadAnswersTheLengthWithoutTheBody) {
  StartFront();
  RawConnection conn(_port);
  conn.Send("HEAD /x HTTP/1.1\r\nHost: t\r\n\r\nGET /y HTTP/1.1\r\nHost: t\r\n\r\n");
  const Reply head = conn.Read();
  EXPECT_EQ(head.status, 200);
  EXPECT_NE(head.head.find("Content-Length: 9"), std::string::npos) << head.head;  // "HEAD /x 0"
  // The next reply starts right after the head: no body bytes were sent for HEAD.
  EXPECT_EQ(conn.Read().body, "GET /y 0");
}

TEST(HttpFrontReadTest, ReadingWithoutANetworkFindsTheSameRequestsAndRefusals) {
  HttpLimits limits;
  limits.maxBodyBytes = 8;
  limits.maxHeaderCount = 4;
  const std::string get = "GET /a HTTP/1.1\r\nHost: t\r\n\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    size_t requests;
    int refusal;
  } cases[] = {
      {"two back to back", get + "POST /b HTTP/1.1\r\nHost: t\r\nContent-Length: 2\r\n\r\nab", 2, 0},
      {"cut in the body", "POST /b HTTP/1.1\r\nHost: t\r\nContent-Length: 5\r\n\r\nab", 0, 0},
      {"then a smuggling attempt", get + "POST /b HTTP/1.1\r\nHost: t\r\nContent-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n", 1, 400},
      {"a body over the limit", "POST /b HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n9\r\n", 0, 413},
      {"too many headers", "GET /a HTTP/1.1\r\nHost: t\r\na: 1\r\nb: 2\r\nc: 3\r\nd: 4\r\n\r\n", 0, 431},
      {"closed after the first", "GET /a HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n" + get, 1, 0},
  };
  for (const Case& c : cases) {
    const HttpReading reading = HttpFront::ReadRequests(c.bytes, limits);
    EXPECT_EQ(reading.requests.size(), c.requests) << c.name;
    EXPECT_EQ(reading.refusal, c.refusal) << c.name;
  }
  const HttpReading chunked =
      HttpFront::ReadRequests("POST /c HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", limits);
  ASSERT_EQ(chunked.requests.size(), 1u);
  EXPECT_EQ(chunked.requests[0].body, "abc");
  EXPECT_EQ(chunked.requests[0].Header("transfer-encoding"), "chunked");
}

// [SECTION] Limits

TEST_F(HttpFrontTest, TooManyOrTooLargeHeadersAre431) {
  HttpFrontSettings settings;
  settings.limits.maxHeaderCount = 16;
  settings.limits.maxHeaderBytes = 4096;
  StartFront(settings);
  std::string many = "GET /x HTTP/1.1\r\nHost: t\r\n";
  for (int i = 0; i < 16; ++i) many += "X-" + std::to_string(i) + ": v\r\n";
  std::string large = "GET /x HTTP/1.1\r\nHost: t\r\nX-Big: " + std::string(5000, 'a') + "\r\n";
  std::string fitting = "GET /x HTTP/1.1\r\nHost: t\r\n";
  for (int i = 0; i < 15; ++i) fitting += "X-" + std::to_string(i) + ": v\r\n";
  struct Case {
    const char* name;
    std::string request;
    int status;
  } cases[] = {
      {"seventeen lines", many + "\r\n", 431},
      {"one line past the size", large + "\r\n", 431},
      {"sixteen lines", fitting + "\r\n", 200},
      // An endless header is refused once it passes the size, not when it ends.
      {"a header that never ends", "GET /x HTTP/1.1\r\nHost: t\r\nX-Long: " + std::string(8000, 'b'), 431},
  };
  for (const Case& c : cases) {
    RawConnection conn(_port);
    conn.Send(c.request);
    EXPECT_EQ(conn.Read().status, c.status) << c.name;
  }
}

TEST_F(HttpFrontTest, ABodyOverTheLimitIs413WhateverItsCodingAndBeforeItIsAllSent) {
  HttpFrontSettings settings;
  settings.limits.maxBodyBytes = 1024;
  std::atomic<int> handled{0};
  StartFront(settings, [&](const HttpRequest& r) {
    ++handled;
    return Echo(r);
  });
  {
    // The length alone says it: refused before a byte of the body.
    RawConnection conn(_port);
    conn.Send("POST /x HTTP/1.1\r\nHost: t\r\nContent-Length: 1025\r\n\r\n");
    const Reply reply = conn.Read();
    EXPECT_EQ(reply.status, 413);
    EXPECT_TRUE(conn.ClosedWithin(2000ms));
  }
  {
    // A client that sends the whole oversized body anyway still reads its refusal: the front
    // drops what keeps arriving for a moment instead of resetting the connection on it.
    RawConnection conn(_port);
    conn.Send("POST /x HTTP/1.1\r\nHost: t\r\nContent-Length: 200000\r\n\r\n" + std::string(200000, 'z'));
    EXPECT_EQ(conn.Read().status, 413);
  }
  {
    // A chunk that would pass the limit is refused when it is announced.
    RawConnection conn(_port);
    conn.Send("POST /x HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n400\r\n" + std::string(1024, 'a') +
              "\r\n1\r\n");
    EXPECT_EQ(conn.Read().status, 413);
  }
  {
    // Many small chunks add up the same way.
    RawConnection conn(_port);
    std::string body;
    for (int i = 0; i < 300; ++i) body += "4\r\nabcd\r\n";
    conn.Send("POST /x HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n" + body);
    EXPECT_EQ(conn.Read().status, 413);
  }
  {
    // A chunk-size line that never ends is cut off too.
    RawConnection conn(_port);
    conn.Send("POST /x HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n1;" + std::string(40000, 'e'));
    const int status = conn.Read().status;
    EXPECT_TRUE(status == 413 || status == 400) << status;
  }
  {
    RawConnection conn(_port);  // exactly the limit passes
    conn.Send("POST /x HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n400\r\n" + std::string(1024, 'a') +
              "\r\n0\r\n\r\n");
    EXPECT_EQ(conn.Read().body, "POST /x 1024");
  }
  EXPECT_EQ(handled.load(), 1);
  EXPECT_EQ(_front->Stats().badRequests, 5);
}

TEST_F(HttpFrontTest, ConnectionsOverTheLimitsAreRefused503) {
  HttpFrontSettings settings;
  settings.limits.maxConnectionsPerAddress = 3;
  StartFront(settings);
  std::vector<std::unique_ptr<RawConnection>> open;
  for (int i = 0; i < 3; ++i) {
    open.push_back(std::make_unique<RawConnection>(_port));
    open.back()->Send("GET /x HTTP/1.1\r\nHost: t\r\n\r\n");
    ASSERT_EQ(open.back()->Read().status, 200);  // accepted and counted
  }
  RawConnection refused(_port);
  EXPECT_EQ(refused.Read().status, 503);
  EXPECT_TRUE(refused.ClosedWithin(2000ms));
  // One goes, another may come.
  open.pop_back();
  bool accepted = false;
  for (int i = 0; i < 200 && !accepted; ++i) {
    RawConnection again(_port);
    again.Send("GET /x HTTP/1.1\r\nHost: t\r\n\r\n");
    accepted = again.Read().status == 200;
    if (!accepted) std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(accepted);
  EXPECT_GE(_front->Stats().refusedConnections, 1);
}

// [SECTION] Time-outs

TEST_F(HttpFrontTest, SlowClientsAreCutOffPerPhaseAndNeverStallOthers) {
  HttpFrontSettings settings;
  settings.limits = ShortTimeouts();
  StartFront(settings);
  // Sixteen connections that send their headers and then one byte of a long body: with one
  // worker per connection they used to stall everything.
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 16; ++i) {
    slow.push_back(std::make_unique<RawConnection>(_port));
    slow.back()->Send("POST /x HTTP/1.1\r\nHost: t\r\nContent-Length: 1000\r\n\r\nA");
  }
  EXPECT_EQ(Health(), 200);
  for (auto& c : slow) EXPECT_TRUE(c->ClosedWithin(5000ms));

  struct Case {
    const char* name;
    const char* bytes;
  } cases[] = {
      {"idle before the first byte", ""},
      {"headers begun and never ended", "GET /x HTTP/1.1\r\nHost: t\r\n"},
      {"a chunked body that stops", "POST /x HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab"},
  };
  for (const Case& c : cases) {
    RawConnection conn(_port);
    conn.Send(c.bytes);
    EXPECT_TRUE(conn.ClosedWithin(5000ms)) << c.name;
  }
  {
    // A kept-alive connection is closed once it idles past its time-out.
    RawConnection conn(_port);
    conn.Send("GET /x HTTP/1.1\r\nHost: t\r\n\r\n");
    EXPECT_EQ(conn.Read().status, 200);
    EXPECT_TRUE(conn.ClosedWithin(5000ms));
  }
  // The socket closes as the time-out fires; the count follows a moment later.
  for (int i = 0; i < 500 && _front->Stats().timedOut < 16 + 3 + 1; ++i) std::this_thread::sleep_for(2ms);
  EXPECT_EQ(_front->Stats().timedOut, 16 + 3 + 1);
}

TEST_F(HttpFrontTest, AThousandSlowConnectionsLeaveTheFrontAnswering) {
  // Both ends of each connection live in this process: two descriptors apiece.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  const size_t count = std::min<size_t>(1000, (static_cast<size_t>(files.rlim_cur) - 200) / 2);
  HttpFrontSettings settings;
  settings.limits.maxConnectionsPerAddress = 2000;
  StartFront(settings);
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (size_t i = 0; i < count; ++i) {
    slow.push_back(std::make_unique<RawConnection>(_port));
    if (!slow.back()->Connected()) break;
    slow.back()->Send("GET /x HTTP/1.1\r\nHost: t\r\nX-Slow: ");
  }
  ASSERT_EQ(slow.size(), count);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Health(), 200);
}

// [SECTION] Handler failures and the graceful stop

TEST_F(HttpFrontTest, AHandlerThatThrowsIsAnswered500AndTheConnectionGoesOn) {
  platform::Log::Capture quiet;
  StartFront({}, [](const HttpRequest& r) -> HttpResponse {
    if (r.target == "/boom") throw std::runtime_error("boom");
    return Echo(r);
  });
  RawConnection conn(_port);
  conn.Send("GET /boom HTTP/1.1\r\nHost: t\r\n\r\nGET /after HTTP/1.1\r\nHost: t\r\n\r\n");
  EXPECT_EQ(conn.Read().status, 500);
  EXPECT_EQ(conn.Read().body, "GET /after 0");
  EXPECT_TRUE(quiet.Contains(platform::LogLevel::Error, "boom"));
}

TEST_F(HttpFrontTest, StoppingAnswersTheRequestsInFlightAndClosesTheIdleConnections) {
  std::mutex m;
  std::condition_variable cv;
  bool entered = false, release = false;
  StartFront({}, [&](const HttpRequest& r) {
    if (r.target == "/slow") {
      std::unique_lock<std::mutex> lock(m);
      entered = true;
      cv.notify_all();
      cv.wait(lock, [&] { return release; });
    }
    return Echo(r);
  });
  RawConnection idle(_port);
  idle.Send("GET /first HTTP/1.1\r\nHost: t\r\n\r\n");
  ASSERT_EQ(idle.Read().status, 200);
  RawConnection busy(_port);
  busy.Send("GET /slow HTTP/1.1\r\nHost: t\r\n\r\n");
  {
    std::unique_lock<std::mutex> lock(m);
    ASSERT_TRUE(cv.wait_for(lock, 5s, [&] { return entered; }));
  }
  _front->Stop();
  EXPECT_TRUE(idle.ClosedWithin(5000ms));
  // No new connection is served any more.
  RawConnection late(_port);
  late.Send("GET /late HTTP/1.1\r\nHost: t\r\n\r\n");
  EXPECT_EQ(late.Read(1000ms).status, 0);
  {
    std::lock_guard<std::mutex> lock(m);
    release = true;
  }
  cv.notify_all();
  const Reply reply = busy.Read();
  EXPECT_EQ(reply.body, "GET /slow 0");
  EXPECT_NE(reply.head.find("Connection: close"), std::string::npos);
  EXPECT_TRUE(busy.ClosedWithin(5000ms));
  _thread.join();
  EXPECT_TRUE(_served);
}

// [SECTION] TLS

TEST_F(HttpFrontTest, WithACertificateItSpeaksTlsOnly) {
  ScratchDir dir;
  const iqtest::TestCertificates certs = iqtest::MakeTestCertificates(dir.Path());
  ASSERT_TRUE(certs.ok);
  HttpFrontSettings settings;
  settings.tlsCertFile = certs.certFile;
  settings.tlsKeyFile = certs.keyFile;
  StartFront(settings);
  httplib::SSLClient https("127.0.0.1", _port);
  https.set_ca_cert_path(certs.caFile.c_str());
  https.enable_server_certificate_verification(true);
  auto reply = https.Post("/secure", "body", "text/plain");
  ASSERT_TRUE(reply) << httplib::to_string(reply.error());
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->body, "POST /secure 4");
  // Plain HTTP gets no answer.
  RawConnection plain(_port);
  plain.Send("GET /x HTTP/1.1\r\nHost: t\r\n\r\n");
  EXPECT_EQ(plain.Read(2000ms).status, 0);

  // A key without its certificate is refused at start.
  HttpFrontSettings half;
  half.tlsKeyFile = certs.keyFile;
  HttpFront broken(Echo, half);
  EXPECT_FALSE(broken.Bind("127.0.0.1", 0).ok());
}

}  // namespace
}  // namespace iq_server

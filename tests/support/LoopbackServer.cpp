// The one test file that includes cpp-httplib; its OpenSSL switch comes from the package flags.
#include "support/LoopbackServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace iqtest {

namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads as many characters from b as a has. The
  // casts matter since tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string ServedRequest::Header(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (SameNoCase(k, name)) return v;
  return {};
}

bool ServedRequest::HasHeader(std::string_view name) const {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return SameNoCase(h.first, name); });
}

// State shared by the test's thread and the server's workers. The mutex guards stopping, handler
// and received. The port is set before the listening thread starts, so it is read without the
// lock.
struct LoopbackServer::Impl {
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  int port = -1;
  bool tls = false;
  mutable std::mutex mutex;
  std::condition_variable released;
  bool stopping = false;
  Handler handler;
  std::vector<ServedRequest> received;

  void Start() {
    // One function answers all methods. It records the request before the handler runs, so a
    // hanging request is counted too.
    auto serve = [this](const httplib::Request& req, httplib::Response& res) {
      ServedRequest in;
      in.method = req.method;
      in.path = req.target.empty() ? req.path : req.target;
      in.body = req.body;
      for (const auto& [k, v] : req.headers) in.headers.emplace_back(k, v);
      Handler h;
      {
        std::lock_guard lock(mutex);
        received.push_back(in);
        // Copied so that the handler runs without the lock: a slow one does not hold up other
        // requests, and it may itself call Received or SetHandler without a deadlock.
        h = handler;
      }
      ServedReply out = h ? h(in) : ServedReply::Of(404, "no handler", "text/plain");
      if (out.hang) {
        std::unique_lock lock(mutex);
        // The wait gives the mutex up while it sleeps. Checking stopping also covers a request
        // that arrives after Stop has notified.
        released.wait(lock, [this] { return stopping; });
        return;
      }
      res.status = out.status;
      for (const auto& [k, v] : out.headers) res.set_header(k.c_str(), v);
      res.set_content(out.body, out.contentType.c_str());
    };
    const std::string all = ".*";
    server->Get(all, serve);
    server->Post(all, serve);
    server->Put(all, serve);
    server->Delete(all, serve);
    server->Patch(all, serve);
    // Enough workers for every connection a test opens at once (each keeps one while alive), and
    // idle connections closed soon, so stopping never waits long.
    server->new_task_queue = [] { return new httplib::ThreadPool(64); };
    server->set_keep_alive_timeout(1);
    port = server->bind_to_any_port("127.0.0.1");
    // Without a port no thread is started; Stop copes with that through joinable.
    if (port <= 0) return;
    // listen_after_bind blocks until the server is stopped, so it needs a thread of its own.
    thread = std::thread([this] { server->listen_after_bind(); });
    // stop() only reaches a server that is already listening: wait for it, so a test that ends
    // at once still stops it.
    for (int i = 0; i < 5000 && !server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
};

LoopbackServer::LoopbackServer() : _impl(std::make_unique<Impl>()) {
  // Start uses the server at once, so it has to be set first.
  _impl->server = std::make_unique<httplib::Server>();
  _impl->Start();
}

LoopbackServer::LoopbackServer(const Tls& tls) : _impl(std::make_unique<Impl>()) {
  _impl->server = std::make_unique<httplib::SSLServer>(tls.certFile.c_str(), tls.keyFile.c_str());
  // Only selects the scheme that Url puts in front.
  _impl->tls = true;
  _impl->Start();
}

LoopbackServer::~LoopbackServer() { Stop(); }

int LoopbackServer::Port() const { return _impl->port; }

std::string LoopbackServer::Address() const { return "127.0.0.1:" + std::to_string(_impl->port); }

std::string LoopbackServer::Url(std::string_view path) const {
  return std::string(_impl->tls ? "https://" : "http://") + Address() + std::string(path);
}

void LoopbackServer::SetHandler(Handler handler) {
  std::lock_guard lock(_impl->mutex);
  _impl->handler = std::move(handler);
}

std::vector<ServedRequest> LoopbackServer::Received() const {
  std::lock_guard lock(_impl->mutex);
  return _impl->received;
}

size_t LoopbackServer::ReceivedCount() const {
  std::lock_guard lock(_impl->mutex);
  return _impl->received.size();
}

// The order matters: hanging workers are released first, since the listening thread cannot finish,
// and join would not return, while they wait. A second call, as from the destructor after an
// explicit Stop, finds no thread left to join.
void LoopbackServer::Stop() {
  {
    std::lock_guard lock(_impl->mutex);
    _impl->stopping = true;
  }
  _impl->released.notify_all();
  if (_impl->server) _impl->server->stop();
  if (_impl->thread.joinable()) _impl->thread.join();
}

int UnusedLoopbackPort() {
  // Bound without listening, then closed: connections to it are refused at once.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free one; getsockname then tells which. The result is -1 if a
  // step fails.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  int port = -1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  ::close(fd);
  return port;
}

}  // namespace iqtest

#include "server/HttpServer.h"

#include <httplib.h>

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/base/Log.h"
#include "server/HeadImage.h"

namespace iq_server {

struct HttpServer::Impl {
  RequestPipeline& pipeline;
  Storage& storage;
  Metrics& metrics;
  Settings settings;
  httplib::Server server;
  std::atomic<int> listenSocket{-1};
};

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// One line per request: what was asked, the code the client acts on, why it was refused, for whom
// and how long it took. Never a header, a body or a secret.
void LogRequest(const OutgoingReply& reply, double seconds) {
  char ms[32];
  std::snprintf(ms, sizeof ms, "%.2f", seconds * 1000);
  std::string line = platform::Cat("request ", reply.command, " code=", reply.code);
  if (reply.status != 200) line += platform::Cat(" status=", reply.status);
  if (!reply.reason.empty()) line += platform::Cat(" reason=\"", reply.reason, "\"");
  if (reply.accountId) line += platform::Cat(" player=", reply.accountId);
  line += platform::Cat(" ms=", ms);
  if (reply.status >= 500) {
    platform::Log::Error(line);
  } else {
    platform::Log::Info(line);
  }
}

void Answer(httplib::Response& res, int status, std::string body, const char* type) {
  res.status = status;
  res.set_content(std::move(body), type);
}

}  // namespace

HttpServer::HttpServer(RequestPipeline& pipeline, Storage& storage, Metrics& metrics, Settings settings)
    : _impl(new Impl{pipeline, storage, metrics, std::move(settings), {}}) {
  Register();
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Register() {
  httplib::Server& s = _impl->server;
  Impl& impl = *_impl;
  const int threads = std::max(1, impl.settings.threads);
  s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  s.set_payload_max_length(impl.settings.maxBodyBytes);
  s.set_read_timeout(10, 0);
  s.set_write_timeout(10, 0);
  // Keep the listening socket: Bind widens its backlog.
  s.set_socket_options([&impl](socket_t sock) {
    httplib::default_socket_options(sock);
    impl.listenSocket = sock;
  });

  // An escaped exception is answered as an envelope, never a dropped connection.
  s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    platform::Log::Error("request failed with an exception");
    Answer(res, 500, RequestPipeline::Envelope(500, "internal", ""), "application/json");
  });

  s.Get("/healthz", [&impl](const httplib::Request&, httplib::Response& res) {
    // A write transaction that does nothing: the database is there and takes writes.
    const bool ok = impl.storage.Transact([](StorageTx&) { return ServerError::None; }) == ServerError::None;
    Answer(res, ok ? 200 : 503, ok ? "ok\n" : "storage unavailable\n", "text/plain; charset=utf-8");
  });
  s.Get("/metrics", [&impl](const httplib::Request&, httplib::Response& res) {
    Answer(res, 200, impl.metrics.Text(), "text/plain; version=0.0.4; charset=utf-8");
  });
  s.Get(R"(/heads/([0-9]{8,10})\.png)", [&impl](const httplib::Request& req, httplib::Response& res) {
    const std::int64_t id = AccountIdOfInviteCode(req.matches[1].str());
    if (id == 0 || !impl.storage.FindAccount(id)) return Answer(res, 404, "no such player\n", "text/plain");
    Answer(res, 200, HeadImage::Png(id), "image/png");
    res.set_header("Cache-Control", "public, max-age=86400");
  });
  s.Get("/invite", [&impl](const httplib::Request& req, httplib::Response& res) {
    // Only a code that names a player gets into the page, and it is digits only.
    const std::string code = req.get_param_value("code");
    const std::int64_t id = AccountIdOfInviteCode(code);
    if (id == 0 || !impl.storage.FindAccount(id)) return Answer(res, 404, "no such invitation\n", "text/plain");
    Answer(res, 200,
           "<!doctype html><meta charset=\"utf-8\"><title>成语答题</title>"
           "<p>好友邀请你一起答成语、领红包！</p><p>打开游戏，在分享页输入邀请码：<b>" +
               code + "</b></p>\n",
           "text/html; charset=utf-8");
  });
  if (!impl.settings.mediaDir.empty()) {
    // cpp-httplib refuses paths that climb out of the folder ("..") before it opens a file.
    if (!s.set_mount_point("/media", impl.settings.mediaDir))
      platform::Log::Error(platform::Cat("media folder '", impl.settings.mediaDir, "' cannot be served"));
  }

  // The game's commands: the pipeline finds the route, so a known path with another method is
  // answered 405 and an unknown one 404, both as envelopes.
  auto command = [&impl](const httplib::Request& req, httplib::Response& res) {
    const auto start = Clock::now();
    IncomingRequest in;
    in.method = req.method;
    in.target = req.target;
    const std::string authorization = req.get_header_value("Authorization");
    in.authorization = authorization;
    in.isTest = req.has_header("isTest");
    in.body = req.body;
    OutgoingReply reply = impl.pipeline.Handle(in);
    const double seconds = SecondsSince(start);
    impl.metrics.Record(reply.command, reply.code, seconds);
    LogRequest(reply, seconds);
    Answer(res, reply.status, std::move(reply.body),
           reply.wrapped ? "text/plain; charset=utf-8" : "application/json");
  };
  s.Post(".*", command);
  s.Put(".*", command);
  s.Delete(".*", command);
  s.Get(".*", command);
}

platform::Result<int> HttpServer::Bind(const std::string& host, int port) {
  const bool bound = port == 0 ? (port = _impl->server.bind_to_any_port(host)) > 0
                               : _impl->server.bind_to_port(host, port);
  if (!bound) return platform::Error{platform::Cat("cannot listen on ", host, ":", port)};
  // The library listens with a backlog of 5: a burst of players connecting at once would see
  // their connections dropped and retried a second later. Listening again only widens it.
  if (_impl->listenSocket >= 0) ::listen(_impl->listenSocket, SOMAXCONN);
  return port;
}

bool HttpServer::Run() { return _impl->server.listen_after_bind(); }

void HttpServer::Stop() { _impl->server.stop(); }

bool HttpServer::IsRunning() const { return _impl->server.is_running(); }

}  // namespace iq_server

/*
 * Answers the requests that the HTTP front hands over once they have arrived whole. The
 * constructor gives the front a callback into Route, which tries the fixed GET and HEAD paths in
 * turn and leaves the rest to Command and the pipeline; each reply the pipeline returns is then
 * recorded and logged. Media checks a path and returns only a file name, which the front streams.
 * Callbacks run on several worker threads at once, sharing the pipeline, storage and metrics by
 * reference, while the settings stay unchanged after construction.
 */
#include "server/HttpServer.h"

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/base/Log.h"
#include "server/HeadImage.h"

namespace iq_server {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// One line per request: what was asked, the code the client acts on, why it was refused, for whom
// and how long it took. Never a header, a body or a secret.
void LogRequest(const OutgoingReply& reply, double seconds) {
  // Replies below 500 are logged at Info, so when that level is off the line is not even built. A
  // status of 500 or more goes on to the log whatever the level.
  if (reply.status < 500 && platform::Log::MinLevel() > platform::LogLevel::Info) return;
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

// The value 0 to 15, or -1 for any other character, so a caller can test for failure with `< 0`.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %xx escapes decoded (and '+' as a space in a query); nullopt for a broken escape.
std::optional<std::string> PercentDecode(std::string_view text, bool query) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%') {
      // Both digits must lie inside the text: in "a%41" the escape starts at 1 and 1 + 2 = 3 is
      // still below the size 4, while "a%4" is refused.
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // "%2F" gives 2 * 16 + 15 = 47, a '/'. The result can hold separators and NUL bytes, so a
      // caller has to check it after decoding, not before.
      out.push_back(static_cast<char>(hi * 16 + lo));
      // With the loop's own step this passes the whole escape, so nothing is decoded twice:
      // "%2541" becomes "%41", not "A".
      i += 2;
    } else if (query && text[i] == '+') {
      out.push_back(' ');
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// The first value of `name` in the target's query; "" when absent or broken.
std::string QueryValue(std::string_view target, std::string_view name) {
  const size_t question = target.find('?');
  if (question == std::string_view::npos) return {};
  std::string_view query = target.substr(question + 1);
  while (!query.empty()) {
    const size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    const size_t eq = pair.find('=');
    // A name with a broken escape decodes to nullopt, which equals no string, so that pair is
    // skipped and the search goes on. Without a '=' the whole pair is the name.
    if (PercentDecode(pair.substr(0, eq), true) != std::string(name)) continue;
    if (eq == std::string_view::npos) return {};
    return PercentDecode(pair.substr(eq + 1), true).value_or(std::string());
  }
  return {};
}

const char* ContentTypeOf(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  struct Type {
    const char* ext;
    const char* type;
  };
  static constexpr Type kTypes[] = {
      {".png", "image/png"},          {".jpg", "image/jpeg"},       {".jpeg", "image/jpeg"},
      {".svg", "image/svg+xml"},      {".mp3", "audio/mpeg"},       {".ogg", "audio/ogg"},
      {".wav", "audio/wav"},          {".json", "application/json"}, {".txt", "text/plain; charset=utf-8"},
      {".html", "text/html; charset=utf-8"},
  };
  for (const Type& t : kTypes)
    if (ext == t.ext) return t.type;
  return "application/octet-stream";
}

HttpResponse NotFound(const char* what) { return HttpResponse::Text(404, what); }

}  // namespace

HttpServer::HttpServer(RequestPipeline& pipeline, Storage& storage, Metrics& metrics, Settings settings)
    : _pipeline(pipeline), _storage(storage), _metrics(metrics), _settings(std::move(settings)) {
  // Filled from `_settings`, because the parameter has already been moved from when the body runs.
  // The callback keeps `this`, so the server has to outlive every request the front is still
  // running.
  HttpFrontSettings front;
  front.ioThreads = _settings.ioThreads;
  front.workers = _settings.threads;
  front.limits = _settings.limits;
  front.tlsCertFile = _settings.tlsCertFile;
  front.tlsKeyFile = _settings.tlsKeyFile;
  _front = std::make_unique<HttpFront>([this](const HttpRequest& r) { return Route(r); }, std::move(front));
}

HttpServer::~HttpServer() { Stop(); }

platform::Result<int> HttpServer::Bind(const std::string& host, int port) { return _front->Bind(host, port); }

bool HttpServer::Run() { return _front->Run(); }

void HttpServer::Stop() { _front->Stop(); }

bool HttpServer::IsRunning() const { return _front->IsRunning(); }

// [SECTION] Routes

HttpResponse HttpServer::Route(const HttpRequest& request) {
  const std::string_view path = request.Path();
  // HEAD takes the same routes as GET. Any other method falls through to Command, even on a path
  // listed here.
  const bool get = request.method == "GET" || request.method == "HEAD";
  if (get && path == "/healthz") {
    // A write transaction that does nothing: the database is there and takes writes.
    const bool ok = _storage.Transact([](StorageTx&) { return ServerError::None; }) == ServerError::None;
    return HttpResponse::Text(ok ? 200 : 503, ok ? "ok\n" : "storage unavailable\n");
  }
  if (get && path == "/metrics") return HttpResponse::Text(200, MetricsText(), "text/plain; version=0.0.4; charset=utf-8");
  if (get && path.rfind("/heads/", 0) == 0) {
    // "/heads/<invitation code>.png"
    std::string_view name = path.substr(7);
    // The length is tested first because `size() - 4` is unsigned and would wrap around for a
    // shorter name.
    if (name.size() < 4 || name.substr(name.size() - 4) != ".png") return NotFound("no such player\n");
    const std::int64_t id = AccountIdOfInviteCode(name.substr(0, name.size() - 4));
    // An id of 0 stands for no player and is tested first, which spares the storage a lookup.
    if (id == 0 || !_storage.FindAccount(id)) return NotFound("no such player\n");
    HttpResponse r = HttpResponse::Text(200, HeadImage::Png(id), "image/png");
    // The picture is made from the id alone, so clients may keep it for a day (86400 seconds).
    r.headers.emplace_back("Cache-Control", "public, max-age=86400");
    return r;
  }
  if (get && path == "/invite") {
    // Only a code that names a player gets into the page, and it is digits only.
    const std::string code = QueryValue(request.target, "code");
    const std::int64_t id = AccountIdOfInviteCode(code);
    if (id == 0 || !_storage.FindAccount(id)) return NotFound("no such invitation\n");
    return HttpResponse::Text(200,
                              "<!doctype html><meta charset=\"utf-8\"><title>成语答题</title>"
                              "<p>好友邀请你一起答成语、领红包！</p><p>打开游戏，在分享页输入邀请码：<b>" +
                                  code + "</b></p>\n",
                              "text/html; charset=utf-8");
  }
  // With no media folder set, paths under /media/ go to the pipeline like any unknown one.
  if (get && !_settings.mediaDir.empty() && path.rfind("/media/", 0) == 0) return Media(request);
  return Command(request);
}

// The game's commands: the pipeline finds the route by path.
HttpResponse HttpServer::Command(const HttpRequest& request) {
  const auto start = Clock::now();
  IncomingRequest in;
  in.method = request.method;
  in.target = request.target;
  in.authorization = request.Header("Authorization");
  // Only the header's presence counts, whatever its value.
  in.isTest = request.HasHeader("isTest");
  in.body = request.body;
  OutgoingReply reply;
  try {
    reply = _pipeline.Handle(in);
  } catch (...) {
    // An escaped exception is answered as an envelope, never a dropped connection.
    platform::Log::Error("request failed with an exception");
    return HttpResponse::Text(500, RequestPipeline::Envelope(500, "internal", ""), "application/json");
  }
  const double seconds = SecondsSince(start);
  _metrics.Record(reply.command, reply.code, seconds);
  LogRequest(reply, seconds);
  // Just the body is moved out, after the metrics and the log line have used the reply; `wrapped`
  // is a separate field and still valid here.
  return HttpResponse::Text(reply.status, std::move(reply.body),
                            reply.wrapped ? "text/plain; charset=utf-8" : "application/json");
}

// A file under the media folder. The path is decoded once and refused when any part of it is
// empty, "." or ".." or holds a backslash or NUL; the file found must still lie inside the
// folder once links are followed.
HttpResponse HttpServer::Media(const HttpRequest& request) const {
  // Route has matched "/media/", so dropping 7 characters stays in range. Decoding comes before
  // the split into parts, so "%2e%2e%2f" is judged as "../". A '+' stays a plus, as this is no
  // query.
  std::optional<std::string> relative = PercentDecode(request.Path().substr(7), false);
  if (!relative || relative->empty()) return NotFound("not found\n");
  std::string_view rest = *relative;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos ||
        part.find('\0') != std::string_view::npos)
      return NotFound("not found\n");
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
    // A trailing slash would otherwise end the loop as if every part had passed: "a/" leaves
    // nothing after "a".
    if (rest.empty()) return NotFound("not found\n");
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  // Both paths are made absolute and free of links, or comparing them below would mean nothing.
  const fs::path root = fs::canonical(_settings.mediaDir, ec);
  if (ec) return NotFound("not found\n");
  // The decoded path cannot begin with '/', since its first part would be empty and refused above;
  // an absolute path would replace `root` in this join. A missing file sets `ec`.
  const fs::path file = fs::canonical(root / *relative, ec);
  if (ec || !fs::is_regular_file(file, ec)) return NotFound("not found\n");
  // Compared part by part, not as text: for the root /srv/media, the file /srv/media2/x differs at
  // "media2", though its string begins with the root's. The file is inside only when every part of
  // the root was matched.
  const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (rootEnd != root.end()) return NotFound("not found\n");
  HttpResponse r;
  r.status = 200;
  // Taken from the resolved name, so a link gets the type of its target.
  r.contentType = ContentTypeOf(file);
  r.file = file.string();
  r.headers.emplace_back("Cache-Control", "public, max-age=3600");
  return r;
}

std::string HttpServer::MetricsText() const {
  std::string out = _metrics.Text();
  const HttpFrontStats s = _front->Stats();
  // Appends one metric as its HELP, TYPE and value lines, the last one reading for example
  // "iq_http_open_connections 3".
  auto add = [&out](const char* name, const char* type, const char* help, std::int64_t value) {
    out += platform::Cat("# HELP ", name, " ", help, "\n# TYPE ", name, " ", type, "\n", name, " ", value, "\n");
  };
  add("iq_http_open_connections", "gauge", "Connections open now.", s.openConnections);
  add("iq_http_connections_total", "counter", "Connections accepted.", s.acceptedConnections);
  add("iq_http_refused_connections_total", "counter", "Connections refused over a connection limit.",
      s.refusedConnections);
  add("iq_http_timeouts_total", "counter", "Connections closed by a time-out.", s.timedOut);
  add("iq_http_bad_requests_total", "counter", "Requests refused for their framing, headers or size.",
      s.badRequests);
  return out;
}

}  // namespace iq_server

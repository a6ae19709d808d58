// Load on the game server: N simulated players at once, each logging in as a guest, reading the
// system configuration, binding WeChat, playing levels with a rewarded ad before each, and withdrawing, every
// request wrapped and signed as the SDK does. Beside it, in the same run, the same number of
// requests against a bare endpoint of the same HTTP library, so the figures show what the game
// server adds. Each request opens its own connection (as the game's HTTP client does).
//
//   bench_server_load [--players 16,256] [--levels 10] [--requests 6000] [--threads 32]
//
// Prints throughput and the 50th and 99th percentile latency per run, and the envelope codes seen.

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "protocol/wrap/Crypto.h"
#include "protocol/WeChatCode.h"
#include "protocol/wrap/WrapClient.h"
#include "protocol/wrap/WrapKeys.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "server/EmbeddedServer.h"
#include "server/RouteTable.h"
#include "server/ServerApp.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
  std::vector<int> players = {16, 256};
  int levels = 10;
  int requests = 6000;  // per run, about; rounded to whole players' sessions
  int threads = 32;     // server worker threads, for both servers
};

struct Sample {
  std::vector<double> latencies;  // seconds
  std::map<int, int> codes;       // envelope code (or HTTP status) -> count
  int failures = 0;               // no reply at all
};

struct RunResult {
  double seconds = 0;
  Sample sample;
};

double Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

std::int64_t RealSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// [SECTION] One simulated player

class Player {
public:
  Player(int port, const protocol::WrapKeys& keys, const iq_server::RouteTable& routes, std::string device)
      : _port(port), _keys(keys), _routes(routes), _device(std::move(device)) {
    _wrap.SetKeys(keys);
    _wrap.SetDeviceId(_device);
    _wrap.SetClock(&RealSeconds);
  }

  // One session; every request's latency and code go to `sample`.
  void Play(int levels, Sample& sample) {
    _wrap.SetUserSecret("");
    platform::JsonValue login = Send(Cmd::LoginGuest, "{}", sample);
    _secret = login["usersecret"].AsString();
    _wrap.SetUserSecret(_secret);
    Send(Cmd::SystemConfig, "{}", sample);
    // Withdrawals go to a WeChat account: the SDK's authorisation code binds one.
    protocol::WeChatProfile profile{protocol::WeChatOpenId(_keys, _device), "玩家", ""};
    const std::string code = protocol::MakeWeChatCode(_keys, _device, profile, RealSeconds());
    Send(Cmd::LoginWeChat, R"({"code":")" + code + R"(","wxAppId":"wx0000000000000001"})", sample);
    for (int level = 0; level < levels; ++level) {
      Send(Cmd::WatchAd, R"({"adid":"NextLevel","operatorType":0})", sample);
      Send(Cmd::Upgrade, R"({"type":3})", sample);
    }
    Send(Cmd::SystemConfig, "{}", sample);
    platform::JsonValue offers = Send(Cmd::WithDrawConfig, R"({"withDrawType":1})", sample);
    const int offer = offers["couponWithDraws"].At(0)["id"].AsInt();
    Send(Cmd::WithDraw, R"({"withDrawType":1,"withDrawId":)" + std::to_string(offer) + R"(,"type":2,"ecpm":0,"reqAdId":""})",
         sample);
  }

  static int RequestsPerSession(int levels) { return 3 + 2 * levels + 3; }

private:
  std::string Record(std::string_view fields) const {
    std::string json = R"({"cityId":"440300","provinceId":"440000","deSecret":")" + _device + R"(","userSecret":")" +
                       _secret +
                       R"(","channel":"desktop","pkgName":"com.example.idiomquiz.pelvane","vn":"1.0.1","vc":35,)"
                       R"("installTime":"","shuSecret":"","planId":"","abTest":"a","sessId":"")";
    if (fields.size() > 2) json += "," + std::string(fields.substr(1, fields.size() - 2));
    return json + "}";
  }

  platform::JsonValue Send(Cmd cmd, std::string_view fields, Sample& sample) {
    const std::string path = _routes.Of(cmd)->path;
    const auto start = Clock::now();
    _wrap.SetRequestTarget("POST", path);
    const std::string body = _wrap.GetHttpBody(Record(fields));
    httplib::Headers headers = {{"Authorization", _wrap.GetAuthorization()}};
    httplib::Client http("127.0.0.1", _port);
    auto reply = http.Post(path, headers, body, "application/json");
    platform::JsonValue data;
    if (!reply) {
      ++sample.failures;
    } else if (reply->status != 200) {
      ++sample.codes[reply->status];
    } else {
      auto envelope = platform::Json::Parse(_wrap.GetResponseBody(reply->body));
      const int code = envelope ? envelope->Get("code").AsInt() : -1;
      ++sample.codes[code];
      if (envelope) data = envelope->Get("data");
    }
    sample.latencies.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    return data;
  }

  int _port;
  const protocol::WrapKeys& _keys;
  const iq_server::RouteTable& _routes;
  std::string _device;
  std::string _secret;
  protocol::WrapClient _wrap;
};

// [SECTION] Runs

template <class Work>
RunResult RunThreads(int n, Work work) {
  std::vector<Sample> samples(static_cast<size_t>(n));
  std::vector<std::thread> threads;
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  for (int i = 0; i < n; ++i)
    threads.emplace_back([&, i] {
      ++ready;
      while (!go.load()) std::this_thread::yield();
      work(i, samples[static_cast<size_t>(i)]);
    });
  while (ready.load() < n) std::this_thread::yield();
  const auto start = Clock::now();
  go = true;
  for (auto& t : threads) t.join();
  RunResult result;
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (Sample& s : samples) {
    result.sample.latencies.insert(result.sample.latencies.end(), s.latencies.begin(), s.latencies.end());
    for (auto [code, count] : s.codes) result.sample.codes[code] += count;
    result.sample.failures += s.failures;
  }
  return result;
}

void Print(const char* name, int players, RunResult& r) {
  const size_t n = r.sample.latencies.size();
  const double p50 = Percentile(r.sample.latencies, 0.50) * 1000, p99 = Percentile(r.sample.latencies, 0.99) * 1000;
  std::printf("%-6s %8d %9zu %8.2f %9.0f %8.2f %8.2f", name, players, n, r.seconds, static_cast<double>(n) / r.seconds,
              p50, p99);
  std::string codes;
  for (auto [code, count] : r.sample.codes) codes += " " + std::to_string(code) + ":" + std::to_string(count);
  if (r.sample.failures) codes += " no-reply:" + std::to_string(r.sample.failures);
  std::printf("  %s\n", codes.c_str());
  std::fflush(stdout);
}

std::vector<int> ParseList(const char* text) {
  std::vector<int> out;
  for (const char* p = text; *p;) {
    out.push_back(std::atoi(p));
    while (*p && *p != ',') ++p;
    if (*p == ',') ++p;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--players") settings.players = ParseList(argv[i + 1]);
    else if (flag == "--levels") settings.levels = std::atoi(argv[i + 1]);
    else if (flag == "--requests") settings.requests = std::atoi(argv[i + 1]);
    else if (flag == "--threads") settings.threads = std::atoi(argv[i + 1]);
    else {
      std::fprintf(stderr, "unknown flag %s\n", argv[i]);
      return 2;
    }
  }
  platform::Log::SetMinLevel(platform::LogLevel::Warning);  // one line per request would drown the figures

  // A fresh database and keys for the run.
  char pattern[] = "/tmp/iq-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  iq_server::ServerOptions options;
  options.dbPath = dir + "/game.db";
  options.keysPath = dir + "/sdk_keys.json";
  options.configPath = iq_server::DefaultEconomyConfig();
  options.threads = settings.threads;
  options.connections = 4;
  if (!protocol::WrapKeys::CreateFile(options.keysPath, "bench")) return 1;
  auto keys = protocol::WrapKeys::LoadFile(options.keysPath);
  auto routes = iq_server::RouteTable::Load(iq_server::DefaultRoutesFile());
  auto app = iq_server::ServerApp::Create(options);
  if (!keys || !routes || !app) {
    std::fprintf(stderr, "cannot start: %s\n", app ? routes.error().c_str() : app.error().c_str());
    return 1;
  }
  const int gamePort = app.value()->Bind().value_or(0);
  std::thread gameThread([&] { app.value()->Run(); });

  // The bare endpoint: the same library, the same threads, a fixed small JSON reply.
  httplib::Server bare;
  const int threads = settings.threads;
  bare.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  bare.Post("/bare", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"status":true,"code":200,"message":"","data":{"coupon":0}})", "application/json");
  });
  // The same listen backlog as the game server (see HttpServer::Bind).
  int bareSocket = -1;
  bare.set_socket_options([&bareSocket](socket_t sock) {
    httplib::default_socket_options(sock);
    bareSocket = sock;
  });
  const int barePort = bare.bind_to_any_port("127.0.0.1");
  if (bareSocket >= 0) ::listen(bareSocket, SOMAXCONN);
  std::thread bareThread([&] { bare.listen_after_bind(); });
  while (!bare.is_running() || !app.value()->IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  std::printf("server threads %d, %d levels per session, one connection per request\n", settings.threads,
              settings.levels);
  std::printf("%-6s %8s %9s %8s %9s %8s %8s  %s\n", "run", "players", "requests", "seconds", "req/s", "p50 ms",
              "p99 ms", "codes");
  const int perSession = Player::RequestsPerSession(settings.levels);
  for (int n : settings.players) {
    const int sessions = std::max(1, settings.requests / (n * perSession));
    RunResult bareRun = RunThreads(n, [&](int, Sample& sample) {
      httplib::Headers headers;
      const std::string body(400, 'A');  // about the size of a wrapped request
      for (int i = 0; i < sessions * perSession; ++i) {
        const auto start = Clock::now();
        httplib::Client http("127.0.0.1", barePort);
        auto reply = http.Post("/bare", headers, body, "application/json");
        if (reply) ++sample.codes[reply->status];
        else ++sample.failures;
        sample.latencies.push_back(std::chrono::duration<double>(Clock::now() - start).count());
      }
    });
    Print("bare", n, bareRun);
    RunResult gameRun = RunThreads(n, [&](int i, Sample& sample) {
      Player player(gamePort, keys.value(), routes.value(), "bench-" + std::to_string(n) + "-" + std::to_string(i));
      for (int s = 0; s < sessions; ++s) player.Play(settings.levels, sample);
    });
    Print("game", n, gameRun);
  }

  bare.stop();
  app.value()->Stop();
  bareThread.join();
  gameThread.join();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}

// Load on the game server: N simulated players at once, each logging in as a guest, reading the
// system configuration, binding WeChat, playing levels with a rewarded ad before each, and withdrawing, every
// request wrapped and signed as the SDK does, every commit durable. Beside it, in the same run,
// the same number of requests against a bare endpoint of the same HTTP front (HttpFront with a
// fixed reply), so the figures show what the game server adds. The game server runs on SQLite,
// and on PostgreSQL when one is given (--postgres URL, or IQ_TEST_POSTGRES as scripts/with-postgres
// sets it). Each request opens its own connection (as the game's HTTP client does). Last, 1,000
// slow connections are opened on the game server and /healthz is timed while they stay open.
//
//   scripts/with-postgres build/bench/bench_server_load [--players 16,256] [--levels 10]
//       [--requests 6000] [--threads 32] [--io-threads 2] [--slow 1000]
//
// The SQLite file goes to a scratch folder under /tmp, or under IQ_BENCH_DIR (/dev/shm shows
// what the server does when a sync costs nothing).
//
// Prints throughput, the 50th and 99th percentile latency and the share of the bare endpoint's
// throughput per run, the envelope codes seen, and the /healthz times beside the slow connections.

#include <arpa/inet.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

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

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "protocol/WeChatCode.h"
#include "protocol/wrap/Crypto.h"
#include "protocol/wrap/WrapClient.h"
#include "protocol/wrap/WrapKeys.h"
#include "server/HttpFront.h"
#include "server/RouteTable.h"
#include "server/ServerApp.h"
#include "server/SqliteStorage.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
  std::vector<int> players = {16, 256};
  int levels = 10;
  int requests = 6000;  // per run, about; rounded to whole players' sessions
  int threads = 32;     // server worker threads, for every server
  int ioThreads = 2;    // event-loop threads of the HTTP front, for every server
  int slow = 1000;      // slow connections opened for the /healthz run
  std::string postgres; // a PostgreSQL database for the game server ("" to skip)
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

struct Row {
  std::string run;
  int players = 0;
  size_t requests = 0;
  double seconds = 0;
  double rate = 0;
  double p50 = 0, p99 = 0;  // ms
  std::string codes;
};

Row Summarise(const std::string& run, int players, RunResult& r) {
  Row row;
  row.run = run;
  row.players = players;
  row.requests = r.sample.latencies.size();
  row.seconds = r.seconds;
  row.rate = static_cast<double>(row.requests) / r.seconds;
  row.p50 = Percentile(r.sample.latencies, 0.50) * 1000;
  row.p99 = Percentile(r.sample.latencies, 0.99) * 1000;
  for (auto [code, count] : r.sample.codes) row.codes += " " + std::to_string(code) + ":" + std::to_string(count);
  if (r.sample.failures) row.codes += " no-reply:" + std::to_string(r.sample.failures);
  return row;
}

void Print(const Row& row, double bareRate) {
  char share[16] = "";
  if (bareRate > 0) std::snprintf(share, sizeof share, "%5.1f%%", 100 * row.rate / bareRate);
  std::printf("%-10s %8d %9zu %8.2f %9.0f %8.2f %8.2f %7s  %s\n", row.run.c_str(), row.players, row.requests,
              row.seconds, row.rate, row.p50, row.p99, share, row.codes.c_str());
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


// [SECTION] Servers

// A schema of its own in the given PostgreSQL database for this run, dropped at the end.
class BenchSchema {
public:
  explicit BenchSchema(const std::string& url) : _base(url) {
    _name = "bench_" + std::to_string(getpid());
    if (!Execute("DROP SCHEMA IF EXISTS " + _name + " CASCADE; CREATE SCHEMA " + _name)) return;
    _url = url + (url.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + _name;
  }
  ~BenchSchema() {
    if (!_url.empty()) Execute("DROP SCHEMA " + _name + " CASCADE");
  }
  const std::string& Url() const { return _url; }

private:
  bool Execute(const std::string& sql) {
    PGconn* conn = PQconnectdb(_base.c_str());
    PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) {
      PGresult* r = PQexec(conn, sql.c_str());
      ok = PQresultStatus(r) == PGRES_COMMAND_OK;
      if (!ok) std::fprintf(stderr, "postgres: %s", PQresultErrorMessage(r));
      PQclear(r);
    } else {
      std::fprintf(stderr, "postgres: %s", PQerrorMessage(conn));
    }
    PQfinish(conn);
    return ok;
  }
  std::string _base, _name, _url;
};

// A game server on its own thread.
struct GameServer {
  std::unique_ptr<iq_server::ServerApp> app;
  std::thread thread;
  int port = 0;

  bool Start(iq_server::ServerOptions options) {
    auto created = iq_server::ServerApp::Create(options);
    if (!created) {
      std::fprintf(stderr, "cannot start the game server: %s\n", created.error().c_str());
      return false;
    }
    app = std::move(created.value());
    port = app->Bind().value_or(0);
    if (port == 0) return false;
    thread = std::thread([this] { app->Run(); });
    while (!app->IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  }
  ~GameServer() {
    if (!app) return;
    app->Stop();
    if (thread.joinable()) thread.join();
  }
};

// Opens a plain connection to 127.0.0.1:port and sends the start of a request it never ends.
int OpenSlow(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  const char start[] = "POST /api/v1/login/guest HTTP/1.1\r\nHost: bench\r\nContent-Length: 1000\r\n\r\nA";
  if (::send(fd, start, sizeof start - 1, MSG_NOSIGNAL) < 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (const char* url = std::getenv("IQ_TEST_POSTGRES")) settings.postgres = url;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--players") settings.players = ParseList(argv[i + 1]);
    else if (flag == "--levels") settings.levels = std::atoi(argv[i + 1]);
    else if (flag == "--requests") settings.requests = std::atoi(argv[i + 1]);
    else if (flag == "--threads") settings.threads = std::atoi(argv[i + 1]);
    else if (flag == "--io-threads") settings.ioThreads = std::atoi(argv[i + 1]);
    else if (flag == "--slow") settings.slow = std::atoi(argv[i + 1]);
    else if (flag == "--postgres") settings.postgres = argv[i + 1];
    else {
      std::fprintf(stderr, "unknown flag %s\n", argv[i]);
      return 2;
    }
  }
  platform::Log::SetMinLevel(platform::LogLevel::Warning);  // one line per request would drown the figures
  // Both ends of every connection live in this process.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);

  // A fresh database and keys for the run.
  const char* scratch = std::getenv("IQ_BENCH_DIR");
  std::string patternText = std::string(scratch ? scratch : "/tmp") + "/iq-bench-XXXXXX";
  char* pattern = patternText.data();
  if (!mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  iq_server::ServerOptions options;
  options.keysPath = dir + "/sdk_keys.json";
  options.secretKeyPath = dir + "/secret.key";
  options.configPath = iq_server::DefaultEconomyConfig();
  options.threads = settings.threads;
  options.ioThreads = settings.ioThreads;
  options.limits.maxConnectionsPerAddress = std::max(4096, settings.slow * 2);
  options.limits.maxConnections = std::max(10000, settings.slow * 4);
  if (!protocol::WrapKeys::CreateFile(options.keysPath, "bench")) return 1;
  auto keys = protocol::WrapKeys::LoadFile(options.keysPath);
  auto routes = iq_server::RouteTable::Load(iq_server::DefaultRoutesFile());
  if (!keys || !routes) {
    std::fprintf(stderr, "cannot start: %s\n", routes ? keys.error().c_str() : routes.error().c_str());
    return 1;
  }

  // The bare endpoint: the same front, the same threads and limits, a fixed small JSON reply.
  iq_server::HttpFrontSettings bareSettings;
  bareSettings.ioThreads = settings.ioThreads;
  bareSettings.workers = settings.threads;
  bareSettings.limits = options.limits;
  iq_server::HttpFront bare(
      [](const iq_server::HttpRequest&) {
        return iq_server::HttpResponse::Text(200, R"({"status":true,"code":200,"message":"","data":{"coupon":0}})",
                                             "application/json");
      },
      bareSettings);
  const int barePort = bare.Bind("127.0.0.1", 0).value_or(0);
  std::thread bareThread([&] { bare.Run(); });
  while (!bare.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  struct Backend {
    std::string name;
    std::string db;
  };
  std::vector<Backend> backends = {{"sqlite", dir + "/game.db"}};
  std::unique_ptr<BenchSchema> schema;
  if (!settings.postgres.empty()) {
    schema = std::make_unique<BenchSchema>(settings.postgres);
    if (!schema->Url().empty()) backends.push_back({"postgres", schema->Url()});
  }

  std::printf("server threads %d, io threads %d, %d levels per session, one connection per request, durable commits\n",
              settings.threads, settings.ioThreads, settings.levels);
  if (settings.postgres.empty()) std::printf("no PostgreSQL given (--postgres URL or IQ_TEST_POSTGRES): SQLite only\n");
  std::printf("%-10s %8s %9s %8s %9s %8s %8s %7s  %s\n", "run", "players", "requests", "seconds", "req/s", "p50 ms",
              "p99 ms", "of bare", "codes");
  const int perSession = Player::RequestsPerSession(settings.levels);
  std::unique_ptr<GameServer> slowTarget;
  for (const Backend& backend : backends) {
    auto game = std::make_unique<GameServer>();
    options.dbPath = backend.db;
    if (!game->Start(options)) return 1;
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
      const Row bareRow = Summarise("bare", n, bareRun);
      Print(bareRow, 0);
      RunResult gameRun = RunThreads(n, [&](int i, Sample& sample) {
        Player player(game->port, keys.value(), routes.value(),
                      "bench-" + backend.name + "-" + std::to_string(n) + "-" + std::to_string(i));
        for (int s = 0; s < sessions; ++s) player.Play(settings.levels, sample);
      });
      Print(Summarise("game " + backend.name, n, gameRun), bareRow.rate);
      if (auto* sqlite = dynamic_cast<iq_server::SqliteStorage*>(&game->app->Store())) {
        std::printf("           %lld transactions in %lld groups so far\n",
                    static_cast<long long>(sqlite->CommittedTransactions()),
                    static_cast<long long>(sqlite->CommittedGroups()));
      }
    }
    if (!slowTarget) slowTarget = std::move(game);
  }

  // Slow connections: each sends its headers and one byte of a long body, then nothing.
  if (settings.slow > 0 && slowTarget) {
    std::vector<int> slow;
    for (int i = 0; i < settings.slow; ++i) {
      const int fd = OpenSlow(slowTarget->port);
      if (fd >= 0) slow.push_back(fd);
    }
    std::vector<double> health;
    int ok = 0;
    for (int i = 0; i < 50; ++i) {
      const auto start = Clock::now();
      httplib::Client http("127.0.0.1", slowTarget->port);
      auto reply = http.Get("/healthz");
      if (reply && reply->status == 200) ++ok;
      health.push_back(std::chrono::duration<double>(Clock::now() - start).count() * 1000);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const double worst = *std::max_element(health.begin(), health.end());
    std::printf("\n/healthz beside %zu slow connections (game sqlite): %d/50 answered, p50 %.2f ms, max %.2f ms\n",
                slow.size(), ok, Percentile(health, 0.5), worst);
    for (int fd : slow) ::close(fd);
  }

  bare.Stop();
  bareThread.join();
  slowTarget.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}

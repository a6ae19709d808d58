// The game server program: serves the game on one address, makes the SDK's key file
// (`idiom-quiz-server keys new`), or runs an operator's command on the database
// (`idiom-quiz-server admin ...`).

#include <CLI/CLI.hpp>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "platform/base/Log.h"
#include "protocol/wrap/WrapKeys.h"
#include "server/Admin.h"
#include "server/OpenStorage.h"
#include "server/ServerApp.h"

namespace {

using iq_server::ServerOptions;

// "127.0.0.1:8080" into host and port.
bool ParseListen(const std::string& text, ServerOptions& options) {
  // The last colon splits the text, because an IPv6 host has colons of its own: "[::1]:8080" must
  // give port 8080.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  int port = -1;
  const char* begin = text.data() + colon + 1;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, port);
  // from_chars stops at the first character that is not part of a number, so ptr != end refuses
  // "80a", and an empty port sets ec. "70000" parses but fails the range. Port 0 passes, since it
  // asks for a free port.
  if (ec != std::errc() || ptr != end || port < 0 || port > 65535) return false;
  // options is first written here, after every check, so a refused text leaves it unchanged.
  options.host = text.substr(0, colon);
  // "[::1]:8080": the brackets only set the address apart from the port.
  if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']')
    options.host = options.host.substr(1, options.host.size() - 2);
  options.port = port;
  return true;
}

// Whole seconds since the Unix epoch, independent of the time zone; it dates the grants.
std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Each connection is a file descriptor: take all the process may have, not the shell's 1024.
void RaiseFileLimit() {
  rlimit limit{};
  // A process may raise its soft limit up to the hard one without privileges. With a soft limit of
  // 1024 and a hard one of 65536 it ends up with 65536; if the two are equal there is nothing to
  // do.
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

// Writes the port to `path` whole or not at all: a script waiting for the file never reads half.
bool WritePortFile(const std::string& path, int port) {
  // The temporary file sits beside the target, so the rename stays within one directory and
  // replaces an older port file in one step.
  const std::string temporary = path + ".tmp";
  {
    // The inner scope closes the stream before the rename below.
    std::ofstream out(temporary, std::ios::trunc);
    out << port << "\n";
    // Flushing here brings out a failed open or a full disk while the target is still untouched.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  // The overload with an error_code reports failure through ec instead of throwing.
  std::filesystem::rename(temporary, path, ec);
  return !ec;
}

// Runs the server until it is told to stop. Setup goes in a fixed order: block the signals,
// create, bind, publish the port, then start the stopper and run. Returns 2 when setup fails, 1
// when Run reports failure and 0 after a normal stop.
int Serve(const ServerOptions& options, const std::string& portFile) {
  // SIGINT and SIGTERM are taken by one thread that stops the server; the others never see them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // This must come before the server is created: a new thread inherits the mask of the thread that
  // starts it. One started earlier would have the signals unblocked, and their default action
  // would end the process without a call to Stop.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  auto app = iq_server::ServerApp::Create(options);
  if (!app) {
    platform::Log::Error(platform::Cat("the server cannot start: ", app.error()));
    return 2;
  }
  // Binding is a step of its own so that the real port is known before it is published; with port
  // 0 the number in options is not the one to announce.
  auto port = app.value()->Bind();
  if (!port) {
    platform::Log::Error(platform::Cat("the server cannot start: ", port.error()));
    return 2;
  }
  if (!portFile.empty() && !WritePortFile(portFile, port.value())) {
    platform::Log::Error(platform::Cat("the server cannot start: cannot write the port to ", portFile));
    return 2;
  }
  // The port first, alone on its line, so a script that asked for port 0 can read it.
  std::printf("%d\n", port.value());
  // Standard output is fully buffered when it goes to a pipe. Without the flush, a script would
  // wait for the port while Run blocks below.
  std::fflush(stdout);
  platform::Log::Info(platform::Cat("serving on ", options.tlsCertFile.empty() ? "http://" : "https://",
                                    options.host, ":", port.value()));
  iq_server::ServerApp& server = *app.value();
  // The server is captured by reference, which holds because the thread is joined before app goes
  // out of scope.
  std::thread stopper([&server, stopSignals] {
    int signal = 0;
    // sigwait takes a blocked signal as an ordinary return value. One sent during setup has stayed
    // pending and is picked up as soon as this thread gets here. Since this is a normal thread and
    // not a signal handler, it may log and take locks.
    sigwait(&stopSignals, &signal);
    platform::Log::Info("stopping: answering the requests in flight");
    server.Stop();
  });
  const bool served = server.Run();
  // Run can also end on its own (a failed listen): wake the stopper so it can be joined.
  pthread_kill(stopper.native_handle(), SIGTERM);
  // The join is required: destroying a joinable std::thread ends the process. After a normal stop
  // the stopper is already past sigwait, and the extra SIGTERM stays blocked in it without effect.
  stopper.join();
  return served ? 0 : 1;
}

}  // namespace

// Parses the arguments, then takes one of three paths, tested in this order: make a key file,
// serve, or run an admin command. Bad settings and a database that does not open return 2; the
// admin commands return whatever Admin reports.
int main(int argc, char** argv) {
  CLI::App app{"成语答题 game server"};
  // The options below are bound by reference to this struct and to the locals that follow. They
  // hold their defaults until the parse, so nothing may read them for a decision before it.
  ServerOptions options;
  std::string listen = "127.0.0.1:8080";
  app.add_option("--db", options.dbPath,
                 "SQLite database file (created when missing), or a PostgreSQL URL postgresql://user@host:port/db");
  app.add_option("--config", options.configPath, "Economy rules (server/config/economy.json)");
  app.add_option("--listen", listen,
                 "Address to serve on, HOST:PORT (port 0 picks a free one); the port bound is the first line of "
                 "standard output");
  std::string portFile;
  app.add_option("--port-file", portFile, "Also write the port bound to this file");
  app.add_option("--tls-cert", options.tlsCertFile, "PEM certificate chain: serve HTTPS only (with --tls-key)");
  app.add_option("--tls-key", options.tlsKeyFile, "PEM private key of --tls-cert");
  app.add_option("--keys", options.keysPath, "The SDK's key file (sdk_keys.json) for wrapped requests");
  app.add_option("--secret-key", options.secretKeyPath,
                 "The server's own key for user secrets (created when missing; default: the database path + .key)");
  app.add_option("--media", options.mediaDir, "Folder of level pictures and voice-overs, served at /media/");
  app.add_option("--routes", options.routesFile, "The game's network request table (default: the game's content)");
  app.add_option("--public-url", options.publicUrl, "How players reach this server (default: http://HOST:PORT)");
  app.add_flag("--test-mode", options.testMode, "Accept the client's unwrapped, unsigned test requests (never in production)");
  app.add_option("--threads", options.threads, "Workers that run requests once they have arrived whole")
      ->check(CLI::Range(1, 1024));
  app.add_option("--io-threads", options.ioThreads, "Event-loop threads of the HTTP front")->check(CLI::Range(1, 64));
  app.add_option("--db-connections", options.connections,
                 "Database connections (SQLite: readers beside the writer; PostgreSQL: all of them)")
      ->check(CLI::Range(1, 1024));
  app.add_option("--max-connections", options.limits.maxConnections, "Open connections at most")
      ->check(CLI::Range(1, 1000000));
  app.add_option("--max-connections-per-address", options.limits.maxConnectionsPerAddress,
                 "Open connections from one client address at most (a load balancer in front is one address)")
      ->check(CLI::Range(1, 1000000));
  int utcOffsetHours = iq_server::ServerClock::kDefaultUtcOffsetSeconds / 3600;
  app.add_option("--utc-offset-hours", utcOffsetHours, "Time zone of the players' day, in hours from UTC")
      ->check(CLI::Range(-12, 14));
  std::string logFile;
  app.add_option("--log-file", logFile, "Also write the log to this file");

  CLI::App* keys = app.add_subcommand("keys", "The key file the SDK and the server share");
  keys->require_subcommand(1);
  CLI::App* keysNew = keys->add_subcommand("new", "Make a new key file (refuses to overwrite one)");
  std::string keysOut;
  std::string keyId = "k1";
  keysNew->add_option("--out", keysOut, "Where to write it (made readable by its owner only)")->required();
  keysNew->add_option("--key-id", keyId, "The key's id, 1 to 64 of A-Z a-z 0-9 . _ -");

  CLI::App* admin = app.add_subcommand("admin", "Inspect players and ledgers, grant coins or cash");
  std::string adminDb;
  admin->add_option("--db", adminDb, "SQLite database file or PostgreSQL URL")->required();
  admin->require_subcommand(1);
  int limit = 100;
  CLI::App* players = admin->add_subcommand("players", "List players");
  players->add_option("--limit", limit, "At most this many");
  // One variable serves four subcommands, which works because admin accepts exactly one of them
  // per run.
  std::int64_t playerId = 0;
  int rows = 50;
  CLI::App* show = admin->add_subcommand("player", "Show one player with balances, ledger and withdrawals");
  show->add_option("id", playerId, "Player id")->required();
  show->add_option("--rows", rows, "Ledger and withdrawal rows to show");
  std::int64_t coins = 0, fen = 0;
  std::string note;
  CLI::App* grant = admin->add_subcommand("grant", "Credit coins or cash (fen); a negative amount takes back");
  grant->add_option("id", playerId, "Player id")->required();
  auto* coinOpt = grant->add_option("--coins", coins, "Coins to credit");
  auto* fenOpt = grant->add_option("--fen", fen, "Cash to credit, in fen (1/100 yuan)");
  coinOpt->excludes(fenOpt);
  grant->add_option("--note", note, "Why, kept in the ledger row");
  CLI::App* ban = admin->add_subcommand("block", "Block a player (answered 402)");
  ban->add_option("id", playerId, "Player id")->required();
  CLI::App* unban = admin->add_subcommand("unblock", "Unblock a player");
  unban->add_option("id", playerId, "Player id")->required();
  // On a parse error or --help this macro returns from main with the exit code, so the code below
  // sees arguments that were accepted.
  CLI11_PARSE(app, argc, argv);

  // Done before the other work, so that later errors reach the log file too.
  if (!logFile.empty() && !platform::Log::SetFile(logFile)) {
    platform::Log::Error(platform::Cat("cannot open the log file ", logFile));
    return 2;
  }
  // The flag is in hours and the server counts in seconds: -12 becomes -43200 and 14 becomes
  // 50400.
  options.utcOffsetSeconds = utcOffsetHours * 3600;
  if (keysNew->parsed()) {
    // The id is checked before the file is made, so a refused id leaves no file behind.
    if (!protocol::WrapKeys::IsValidKeyId(keyId)) {
      platform::Log::Error(platform::Cat("--key-id takes 1 to 64 of A-Z a-z 0-9 . _ -, not '", keyId, "'"));
      return 2;
    }
    auto made = protocol::WrapKeys::CreateFile(keysOut, keyId);
    if (!made) {
      platform::Log::Error(made.error());
      return 2;
    }
    std::cout << "wrote " << keysOut << " (key id " << keyId << "): give it to the game's SDK and to every server\n";
    return 0;
  }
  // With neither `keys new` nor `admin` given, the program serves. `keys` alone does not get here,
  // because the parse demands its subcommand.
  if (!admin->parsed()) {
    // The address is taken apart on this path alone; the other commands do not use it.
    if (!ParseListen(listen, options)) {
      platform::Log::Error(platform::Cat("--listen takes HOST:PORT, not '", listen, "'"));
      return 2;
    }
    // Raised before Serve opens any socket.
    RaiseFileLimit();
    return Serve(options, portFile);
  }

  auto storage = iq_server::OpenStorage(adminDb, 1);
  if (!storage) {
    platform::Log::Error(storage.error());
    return 2;
  }
  // s points into storage, which lives until main returns and so outlasts the command.
  iq_server::Storage& s = *storage.value();
  if (players->parsed()) return iq_server::Admin::ListPlayers(s, limit, std::cout);
  if (show->parsed()) return iq_server::Admin::ShowPlayer(s, playerId, rows, std::cout);
  if (grant->parsed()) {
    // Zero stands for an amount not given, so `--coins 0` is refused as well.
    if (coins == 0 && fen == 0) {
      std::cerr << "grant needs --coins N or --fen N\n";
      return 2;
    }
    // The parse refuses --coins together with --fen, so at most one amount is nonzero and testing
    // coins is enough. `--fen -250` leaves coins at 0 and passes -250 in Currency::Fen, which
    // takes back 2.50 yuan.
    return coins != 0 ? iq_server::Admin::Grant(s, playerId, iq_server::Currency::Coin, coins, note, Now(), std::cout)
                      : iq_server::Admin::Grant(s, playerId, iq_server::Currency::Fen, fen, note, Now(), std::cout);
  }
  if (ban->parsed()) return iq_server::Admin::SetBanned(s, playerId, true, std::cout);
  // One admin subcommand is required and the other four have returned above, so this is `unblock`.
  return iq_server::Admin::SetBanned(s, playerId, false, std::cout);
}

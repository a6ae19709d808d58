// The game server program: serves the game on one address, or runs an operator's command on
// the database (`idiom-quiz-server admin ...`).

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <charconv>
#include <iostream>
#include <string>
#include <thread>

#include "CommandLine.h"
#include "platform/base/Cat.h"
#include "platform/base/Log.h"
#include "server/Admin.h"
#include "server/ServerApp.h"
#include "server/SqliteStorage.h"

namespace {

using iq_server::ServerOptions;

// "127.0.0.1:8080" into host and port.
bool ParseListen(const std::string& text, ServerOptions& options) {
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  int port = -1;
  const char* begin = text.data() + colon + 1;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, port);
  if (ec != std::errc() || ptr != end || port < 0 || port > 65535) return false;
  options.host = text.substr(0, colon);
  options.port = port;
  return true;
}

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int Serve(const ServerOptions& options) {
  // SIGINT and SIGTERM are taken by one thread that stops the server; the others never see them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  auto app = iq_server::ServerApp::Create(options);
  if (!app) {
    platform::Log::Error(platform::Cat("the server cannot start: ", app.error()));
    return 2;
  }
  auto port = app.value()->Bind();
  if (!port) {
    platform::Log::Error(platform::Cat("the server cannot start: ", port.error()));
    return 2;
  }
  platform::Log::Info(platform::Cat("serving on http://", options.host, ":", port.value()));
  iq_server::ServerApp& server = *app.value();
  std::thread stopper([&server, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    platform::Log::Info("stopping");
    server.Stop();
  });
  const bool served = server.Run();
  // Run can also end on its own (a failed listen): wake the stopper so it can be joined.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine c;
  if (std::optional<int> stop = ParseCommandLine(argc, argv, c)) return *stop;

  if (!c.logFile.empty() && !platform::Log::SetFile(c.logFile)) {
    platform::Log::Error(platform::Cat("cannot open the log file ", c.logFile));
    return 2;
  }
  c.options.utcOffsetSeconds = c.utcOffsetHours * 3600;
  if (c.admin == CommandLine::Admin::None) {
    if (!ParseListen(c.listen, c.options)) {
      platform::Log::Error(platform::Cat("--listen takes HOST:PORT, not '", c.listen, "'"));
      return 2;
    }
    return Serve(c.options);
  }

  auto storage = iq_server::SqliteStorage::Open(c.adminDb, 1);
  if (!storage) {
    platform::Log::Error(storage.error());
    return 2;
  }
  iq_server::Storage& s = *storage.value();
  switch (c.admin) {
    case CommandLine::Admin::Players: return iq_server::Admin::ListPlayers(s, c.limit, std::cout);
    case CommandLine::Admin::Player: return iq_server::Admin::ShowPlayer(s, c.playerId, c.rows, std::cout);
    case CommandLine::Admin::Grant:
      if (c.coins == 0 && c.fen == 0) {
        std::cerr << "grant needs --coins N or --fen N\n";
        return 2;
      }
      return c.coins != 0
                 ? iq_server::Admin::Grant(s, c.playerId, iq_server::Currency::Coin, c.coins, c.note, Now(), std::cout)
                 : iq_server::Admin::Grant(s, c.playerId, iq_server::Currency::Fen, c.fen, c.note, Now(), std::cout);
    case CommandLine::Admin::Block: return iq_server::Admin::SetBanned(s, c.playerId, true, std::cout);
    case CommandLine::Admin::Unblock: return iq_server::Admin::SetBanned(s, c.playerId, false, std::cout);
    case CommandLine::Admin::None: break;
  }
  return 2;
}

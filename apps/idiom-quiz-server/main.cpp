// The game server program: serves the game on one address, makes the SDK's key file
// (`idiom-quiz-server keys new`), or runs an operator's command on the database
// (`idiom-quiz-server admin ...`).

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

#include "CommandLine.h"
#include "platform/base/Cat.h"
#include "platform/base/Log.h"
#include "protocol/wrap/WrapKeys.h"
#include "server/Admin.h"
#include "server/OpenStorage.h"
#include "server/ServerApp.h"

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
  // "[::1]:8080": the brackets only set the address apart from the port.
  if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']')
    options.host = options.host.substr(1, options.host.size() - 2);
  options.port = port;
  return true;
}

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Each connection is a file descriptor: take all the process may have, not the shell's 1024.
void RaiseFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

// Writes the port to `path` whole or not at all: a script waiting for the file never reads half.
bool WritePortFile(const std::string& path, int port) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << port << "\n";
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  return !ec;
}

int Serve(const ServerOptions& options, const std::string& portFile) {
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
  if (!portFile.empty() && !WritePortFile(portFile, port.value())) {
    platform::Log::Error(platform::Cat("the server cannot start: cannot write the port to ", portFile));
    return 2;
  }
  // The port first, alone on its line, so a script that asked for port 0 can read it.
  std::printf("%d\n", port.value());
  std::fflush(stdout);
  platform::Log::Info(platform::Cat("serving on ", options.tlsCertFile.empty() ? "http://" : "https://",
                                    options.host, ":", port.value()));
  iq_server::ServerApp& server = *app.value();
  std::thread stopper([&server, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    platform::Log::Info("stopping: answering the requests in flight");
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
  switch (c.command) {
    case CommandLine::Command::Serve:
      if (!ParseListen(c.listen, c.options)) {
        platform::Log::Error(platform::Cat("--listen takes HOST:PORT, not '", c.listen, "'"));
        return 2;
      }
      RaiseFileLimit();
      return Serve(c.options, c.portFile);
    case CommandLine::Command::KeysNew: {
      if (!protocol::WrapKeys::IsValidKeyId(c.keyId)) {
        platform::Log::Error(platform::Cat("--key-id takes 1 to 64 of A-Z a-z 0-9 . _ -, not '", c.keyId, "'"));
        return 2;
      }
      auto made = protocol::WrapKeys::CreateFile(c.keysOut, c.keyId);
      if (!made) {
        platform::Log::Error(made.error());
        return 2;
      }
      std::cout << "wrote " << c.keysOut << " (key id " << c.keyId
                << "): give it to the game's SDK and to every server\n";
      return 0;
    }
    default: break;  // the operator's commands, below
  }

  auto storage = iq_server::OpenStorage(c.adminDb, 1);
  if (!storage) {
    platform::Log::Error(storage.error());
    return 2;
  }
  iq_server::Storage& s = *storage.value();
  switch (c.command) {
    case CommandLine::Command::Players: return iq_server::Admin::ListPlayers(s, c.limit, std::cout);
    case CommandLine::Command::Player: return iq_server::Admin::ShowPlayer(s, c.playerId, c.rows, std::cout);
    case CommandLine::Command::Grant:
      if (c.coins == 0 && c.fen == 0) {
        std::cerr << "grant needs --coins N or --fen N\n";
        return 2;
      }
      return c.coins != 0
                 ? iq_server::Admin::Grant(s, c.playerId, iq_server::Currency::Coin, c.coins, c.note, Now(), std::cout)
                 : iq_server::Admin::Grant(s, c.playerId, iq_server::Currency::Fen, c.fen, c.note, Now(), std::cout);
    case CommandLine::Command::Block: return iq_server::Admin::SetBanned(s, c.playerId, true, std::cout);
    case CommandLine::Command::Unblock: return iq_server::Admin::SetBanned(s, c.playerId, false, std::cout);
    case CommandLine::Command::Serve:
    case CommandLine::Command::KeysNew: break;
  }
  return 2;
}

#pragma once
// The server program's command line: serving options, or one operator command on a database.
// Parsing lives in its own file, so the command-line library (a heavy header) is compiled once
// and not again with every change to the server.

#include <cstdint>
#include <optional>
#include <string>

#include "server/ServerApp.h"

struct CommandLine {
  iq_server::ServerOptions options;
  std::string listen = "127.0.0.1:8080";
  int utcOffsetHours = iq_server::ServerClock::kDefaultUtcOffsetSeconds / 3600;
  std::string logFile;

  // The operator command, when `admin` was given.
  enum class Admin { None, Players, Player, Grant, Block, Unblock };
  Admin admin = Admin::None;
  std::string adminDb;
  int limit = 100;  // players
  std::int64_t playerId = 0;
  int rows = 50;  // player
  std::int64_t coins = 0, fen = 0;
  std::string note;  // grant
};

// Reads the arguments into `out`. Returns the exit code when the program must stop now (--help
// printed, or an argument refused with its message), nullopt to go on.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);

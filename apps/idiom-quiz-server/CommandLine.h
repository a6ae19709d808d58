#pragma once
// The server program's command line: serving options, making the SDK's key file, or one
// operator command on a database. Parsing lives in its own file, so the command-line library (a
// heavy header) is compiled once and not again with every change to the server.

#include <cstdint>
#include <optional>
#include <string>

#include "server/ServerApp.h"

struct CommandLine {
  enum class Command { Serve, KeysNew, Players, Player, Grant, Block, Unblock };
  Command command = Command::Serve;

  // Serving.
  iq_server::ServerOptions options;
  std::string listen = "127.0.0.1:8080";
  std::string portFile;
  int utcOffsetHours = iq_server::ServerClock::kDefaultUtcOffsetSeconds / 3600;
  std::string logFile;
  // keys new
  std::string keysOut;
  std::string keyId = "k1";
  // admin ...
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

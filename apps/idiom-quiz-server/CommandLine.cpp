/*
 * Turns the server's arguments into a filled CommandLine and one command to run. Options are bound
 * to fields of the caller's struct, so a field whose option is absent keeps the default it came
 * with. The parse either fails, which ends in an exit code, or succeeds, and then the subcommands
 * that were seen choose the command; with none seen it stays as the caller set it, Serve by
 * default. HOST:PORT and the key id are stored as plain text and not examined here.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& c) {
  CLI::App app{"成语答题 game server"};
  app.add_option("--db", c.options.dbPath,
                 "SQLite database file (created when missing), or a PostgreSQL URL postgresql://user@host:port/db");
  app.add_option("--config", c.options.configPath, "Economy rules (server/config/economy.json)");
  app.add_option("--listen", c.listen,
                 "Address to serve on, HOST:PORT (port 0 picks a free one); the port bound is the first line of "
                 "standard output");
  app.add_option("--port-file", c.portFile, "Also write the port bound to this file");
  app.add_option("--tls-cert", c.options.tlsCertFile, "PEM certificate chain: serve HTTPS only (with --tls-key)");
  app.add_option("--tls-key", c.options.tlsKeyFile, "PEM private key of --tls-cert");
  app.add_option("--keys", c.options.keysPath, "The SDK's key file (sdk_keys.json) for wrapped requests");
  app.add_option("--secret-key", c.options.secretKeyPath,
                 "The server's own key for user secrets (created when missing; default: the database path + .key)");
  app.add_option("--media", c.options.mediaDir, "Folder of level pictures and voice-overs, served at /media/");
  app.add_option("--routes", c.options.routesFile, "The game's network request table (default: the game's content)");
  app.add_option("--public-url", c.options.publicUrl, "How players reach this server (default: http://HOST:PORT)");
  app.add_flag("--test-mode", c.options.testMode, "Accept the client's unwrapped, unsigned test requests (never in production)");
  // A value outside its Range raises a ParseError, so `--threads 0` ends in the catch below with
  // an exit code.
  app.add_option("--threads", c.options.threads, "Workers that run requests once they have arrived whole")
      ->check(CLI::Range(1, 1024));
  app.add_option("--io-threads", c.options.ioThreads, "Event-loop threads of the HTTP front")->check(CLI::Range(1, 64));
  app.add_option("--db-connections", c.options.connections,
                 "Database connections (SQLite: readers beside the writer; PostgreSQL: all of them)")
      ->check(CLI::Range(1, 1024));
  app.add_option("--max-connections", c.options.limits.maxConnections, "Open connections at most")
      ->check(CLI::Range(1, 1000000));
  app.add_option("--max-connections-per-address", c.options.limits.maxConnectionsPerAddress,
                 "Open connections from one client address at most (a load balancer in front is one address)")
      ->check(CLI::Range(1, 1000000));
  // -12 to 14 spans the UTC offsets in use around the world.
  app.add_option("--utc-offset-hours", c.utcOffsetHours, "Time zone of the players' day, in hours from UTC")
      ->check(CLI::Range(-12, 14));
  app.add_option("--log-file", c.logFile, "Also write the log to this file");

  CLI::App* keys = app.add_subcommand("keys", "The key file the SDK and the server share");
  keys->require_subcommand(1);
  CLI::App* keysNew = keys->add_subcommand("new", "Make a new key file (refuses to overwrite one)");
  keysNew->add_option("--out", c.keysOut, "Where to write it (made readable by its owner only)")->required();
  keysNew->add_option("--key-id", c.keyId, "The key's id, 1 to 64 of A-Z a-z 0-9 . _ -");

  CLI::App* admin = app.add_subcommand("admin", "Inspect players and ledgers, grant coins or cash");
  // This --db has its own field, apart from the serving one. Its place on the line decides which
  // is set: before `admin` it is c.options.dbPath, after it c.adminDb.
  admin->add_option("--db", c.adminDb, "SQLite database file or PostgreSQL URL")->required();
  admin->require_subcommand(1);
  CLI::App* players = admin->add_subcommand("players", "List players");
  players->add_option("--limit", c.limit, "At most this many");
  CLI::App* show = admin->add_subcommand("player", "Show one player with balances, ledger and withdrawals");
  // player, grant, block and unblock share this field. They cannot overwrite each other, because
  // exactly one admin subcommand is accepted per run.
  show->add_option("id", c.playerId, "Player id")->required();
  show->add_option("--rows", c.rows, "Ledger and withdrawal rows to show");
  CLI::App* grant = admin->add_subcommand("grant", "Credit coins or cash (fen); a negative amount takes back");
  grant->add_option("id", c.playerId, "Player id")->required();
  auto* coinOpt = grant->add_option("--coins", c.coins, "Coins to credit");
  auto* fenOpt = grant->add_option("--fen", c.fen, "Cash to credit, in fen (1/100 yuan)");
  // Giving both amounts is a parse error, so one grant concerns one currency.
  coinOpt->excludes(fenOpt);
  grant->add_option("--note", c.note, "Why, kept in the ledger row");
  CLI::App* ban = admin->add_subcommand("block", "Block a player (answered 402)");
  ban->add_option("id", c.playerId, "Player id")->required();
  CLI::App* unban = admin->add_subcommand("unblock", "Unblock a player");
  unban->add_option("id", c.playerId, "Player id")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help arrives here too: exit prints the help and returns 0, while a refused argument prints
    // its message and returns a nonzero code. Some fields of c may already be changed by then.
    return app.exit(e);
  }
  if (keysNew->parsed()) c.command = CommandLine::Command::KeysNew;
  if (admin->parsed()) {
    // Unblock needs no test: one of the five subcommands is required and the other four are ruled
    // out. A new admin subcommand needs its own branch, or it would be taken for Unblock.
    c.command = players->parsed() ? CommandLine::Command::Players
                : show->parsed()  ? CommandLine::Command::Player
                : grant->parsed() ? CommandLine::Command::Grant
                : ban->parsed()   ? CommandLine::Command::Block
                                  : CommandLine::Command::Unblock;
  }
  return std::nullopt;
}

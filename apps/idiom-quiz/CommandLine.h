#pragma once
// The game program's command line. Parsing lives in its own file, so the command-line library
// (a heavy header) is compiled once and not again with every change to the game.

#include <optional>
#include <string>

struct CommandLine {
  bool headless = false;
  int frames = -1;  // headless: frames to run; -1 runs until quit
  std::string dataDir;
  std::string assetsDir;
  std::string logFile;
  std::string script;
  std::string sdkSettings;
  bool window = false;
  bool checkAssets = false;
  std::string server;  // HOST:PORT of another server; empty: the embedded one
  int serverPort = 0;  // the embedded server's port; 0 picks a free one
  std::string media;   // level pictures and voice-overs the embedded server serves
  bool gallery = false;
  std::string size;      // WIDTHxHEIGHT of the window or the headless canvas
  std::string renderer;  // "software", or empty for the one SDL picks
};

// Reads the arguments into `out`. Returns the exit code when the program must stop now (--help
// printed, or an argument refused with its message), nullopt to go on.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);

// The game program. It parses the command line, sets up the engine services and runs the frame
// loop: in a window when a display is available, otherwise headless with a fixed step.

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <string>

#include "platform/AssetLoader.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/driver/TestDriver.h"

namespace {

struct Options {
  bool headless = false;
  int frames = -1;  // headless: frames to run; -1 runs until quit
  std::string dataDir;
  std::string assetsDir;
  std::string logFile;
  std::string script;
};

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  CLI::App app{"成语答题 — the idiom quiz"};
  app.add_flag("--headless", opt.headless, "Run without a window, stepping a fixed 1/40 s per frame");
  app.add_option("--frames", opt.frames, "Stop after this many frames");
  app.add_option("--data-dir", opt.dataDir, "Folder for the save data and caches");
  app.add_option("--assets", opt.assetsDir, "Folder of the game content");
  app.add_option("--log-file", opt.logFile, "Also write the log to this file");
  app.add_option("--script", opt.script, "Run this test script (docs/scripts.md), then exit");
  CLI11_PARSE(app, argc, argv);

  using namespace platform;
  if (!opt.logFile.empty() && !Log::SetFile(opt.logFile)) {
    Log::Error(Cat("cannot open the log file ", opt.logFile));
    return 2;
  }
  if (!opt.dataDir.empty()) Paths::SetPersistentDataPath(opt.dataDir);
  if (!opt.assetsDir.empty()) AssetLoader::SetRoot(opt.assetsDir);

  Engine& engine = Engine::Instance();
  const bool haveDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (!opt.headless && !haveDisplay) {
    Log::Info("no display found: running headless");
    opt.headless = true;
  }
  if (!opt.script.empty()) {
    // A script is checked whole before the game runs, so a typo fails at once with its line.
    auto commands = TestScript::Load(opt.script);
    if (!commands) {
      Log::Error(commands.error());
      return 2;
    }
    auto result = TestScript::Run(*commands, opt.script);
    if (!result) {
      Log::Error(result.error());
      return 1;
    }
    Log::Info(Cat("script ", opt.script, " passed"));
    return engine.ExitCode();
  }
  if (opt.headless) {
    if (opt.frames < 0) {
      Log::Error("a headless run needs --frames N (or a script)");
      return 2;
    }
    engine.RunFrames(opt.frames);
    return engine.ExitCode();
  }
  Log::Info("window backend not available yet: running headless for the given frames");
  engine.RunFrames(opt.frames < 0 ? 40 : opt.frames);
  return engine.ExitCode();
}

// The game program. It parses the command line, sets up the engine services and runs the frame
// loop: in a window when a display is available, otherwise headless with a fixed step.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/BuildError.h"
#include "core/ContentCheck.h"
#include "core/GL_Game.h"
#include "desktop_sdk/DesktopSdk.h"
#include "platform/AssetLoader.h"
#include "platform/Engine.h"
#include "platform/EngineServices.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/audio/AudioDevice.h"
#include "platform/driver/TestDriver.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIDriver.h"
#include "sdk/GL_SDK.h"
#include "tables/DataModuleManager.h"

namespace {

struct Options {
  bool headless = false;
  int frames = -1;  // headless: frames to run; -1 runs until quit
  std::string dataDir;
  std::string assetsDir;
  std::string logFile;
  std::string script;
  std::string sdkSettings;
  bool window = false;
  bool checkAssets = false;
  bool gallery = false;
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
  app.add_option("--sdk-settings", opt.sdkSettings,
                 "Read the desktop SDK's settings from this file instead of the asset (docs/desktop_sdk.md)");
  app.add_flag("--window", opt.window, "Run a script in a window instead of headless");
  app.add_flag("--gallery", opt.gallery, "Show the control gallery (UI/Gallery) over the game");
  app.add_flag("--check-assets", opt.checkAssets, "Check every table, settings asset and template, then exit");
  CLI11_PARSE(app, argc, argv);

  using namespace platform;
  if (!opt.logFile.empty() && !Log::SetFile(opt.logFile)) {
    Log::Error(Cat("cannot open the log file ", opt.logFile));
    return 2;
  }
  if (!opt.dataDir.empty()) Paths::SetPersistentDataPath(opt.dataDir);
  if (!opt.assetsDir.empty()) AssetLoader::SetRoot(opt.assetsDir);

  if (opt.checkAssets) {
    ContentCheck::Report report = ContentCheck::Run();
    for (const auto& line : report.summary) std::printf("%s\n", line.c_str());
    for (const auto& line : report.broken) std::printf("broken: %s\n", line.c_str());
    return report.ok() ? 0 : 1;
  }

  Engine& engine = Engine::Instance();
  // Scripts are meant to be reproducible: they run headless unless a window is asked for.
  if (!opt.script.empty() && !opt.window) opt.headless = true;
  ScreenOptions screen;
  screen.mode = opt.headless ? ScreenMode::Headless : ScreenMode::Auto;
  if (!Screen::Open(screen)) {
    Log::Error("no screen could be opened (neither a window nor the headless canvas)");
    return 2;
  }
  opt.headless = Screen::IsHeadless();
  AudioDevice::Init(opt.headless);
  InstallAssetResolvers();
  InstallScreenshotHook();

  // The desktop SDK stands where the phone's native SDK would: the game finds it at boot.
  desktop_sdk::SdkSettings sdkSettings = desktop_sdk::SdkSettings::LoadAsset();
  if (!opt.sdkSettings.empty()) {
    auto fromFile = desktop_sdk::SdkSettings::LoadFile(opt.sdkSettings);
    if (!fromFile) {
      Log::Error(fromFile.error());
      return 2;
    }
    sdkSettings = std::move(fromFile.value());
  }
  auto sdk = desktop_sdk::DesktopSdk::Install(GL_SDK::EntryClassName, std::move(sdkSettings));

  // The game root boots every subsystem; a broken build asset stops it here.
  try {
    GL_Game::instance();
  } catch (const BuildError& e) {
    Log::Error(Cat("the game cannot start: ", e.what()));
    return 3;
  }
  UIDriver::Install();  // taps, typing and `open` for scripts, before the script is checked
  // Every engine control on one screen, for looking at the look; the gallery script opens it too.
  if (opt.gallery && !UIDriver::Open("UI/Gallery")) return 2;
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
  if (opt.frames >= 0) {
    engine.RunFrames(opt.frames);
    return engine.ExitCode();
  }
  return engine.RunRealtime();
}

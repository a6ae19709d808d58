// The game program. It parses the command line, sets up the engine services and runs the frame
// loop: in a window when a display is available, otherwise headless with a fixed step.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <string>

#include <charconv>
#include <memory>

#include "config/BuildError.h"
#include "core/ContentCheck.h"
#include "core/GL_Game.h"
#include "desktop_sdk/DesktopSdk.h"
#include "net/GL_ServerCommunication.h"
#include "save/GL_CoreData.h"
#include "platform/AssetLoader.h"
#include "platform/Engine.h"
#include "platform/EngineServices.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/audio/AudioDevice.h"
#include "platform/net/HttpClient.h"
#include "platform/driver/TestDriver.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIDriver.h"
#include "sdk/GL_SDK.h"
#include "server/EmbeddedServer.h"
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
  std::string server;  // HOST:PORT of another server; empty: the embedded one
  int serverPort = 0;  // the embedded server's port; 0 picks a free one
  std::string media;   // level pictures and voice-overs the embedded server serves
  bool gallery = false;
  std::string size;      // WIDTHxHEIGHT of the window or the headless canvas
  std::string renderer;  // "software", or empty for the one SDL picks
};

// "WIDTHxHEIGHT" with both sides at least 1 pixel and sizes a window system takes.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto side = [](const char* from, const char* to, int& out) {
    auto [end, ec] = std::from_chars(from, to, out);
    return ec == std::errc() && end == to && out > 0 && out <= 16384;
  };
  return side(text.data(), text.data() + x, width) && side(text.data() + x + 1, text.data() + text.size(), height);
}

// "host:port" with a port in range.
bool IsHostPort(const std::string& text) {
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  int port = 0;
  auto [end, ec] = std::from_chars(text.data() + colon + 1, text.data() + text.size(), port);
  return ec == std::errc() && end == text.data() + text.size() && port > 0 && port <= 65535;
}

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
  app.add_flag("--window", opt.window, "Run in a window, or fail when none opens (scripts run headless otherwise)");
  app.add_option("--size", opt.size, "Size of the window or the headless canvas, WIDTHxHEIGHT (default: 720x1280 "
                                     "headless, a 9:16 window about 85% of the display's height)");
  app.add_option("--renderer", opt.renderer, "Draw the window with SDL's software renderer instead of the one SDL picks")
      ->check(CLI::IsMember({"auto", "software"}));
  app.add_flag("--gallery", opt.gallery, "Show the control gallery (UI/Gallery) over the game");
  app.add_flag("--check-assets", opt.checkAssets, "Check every table, settings asset and template, then exit");
  app.add_option("--server", opt.server, "Play against the game server at HOST:PORT instead of the built-in one");
  app.add_option("--server-port", opt.serverPort, "Port of the built-in server (default: a free one)")
      ->check(CLI::Range(0, 65535));
  app.add_option("--media", opt.media,
                 "Folder of level pictures and voice-overs for the built-in server (default: the shipped assets/media)");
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
  // A window asked for is a window or nothing: falling back to headless would hide a broken window.
  screen.mode = opt.headless ? ScreenMode::Headless : opt.window ? ScreenMode::Window : ScreenMode::Auto;
  if (!opt.size.empty() && !ParseSize(opt.size, screen.width, screen.height)) {
    Log::Error(Cat("--size takes WIDTHxHEIGHT, not '", opt.size, "'"));
    return 2;
  }
  screen.softwareRenderer = opt.renderer == "software";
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
  // Without its keys the SDK cannot wrap a single request; the error says which file and what to do.
  if (sdk && !sdk->HasKeys()) {
    Log::Error(Cat("the game cannot start: ", sdk->KeyError()));
    return 2;
  }

  // The game talks to a server on this machine unless told of another: the built-in one serves
  // on loopback from a database in the data folder, for as long as the game runs.
  std::unique_ptr<iq_server::EmbeddedServer> embedded;
  if (!opt.server.empty()) {
    if (!IsHostPort(opt.server)) {
      Log::Error(Cat("--server takes HOST:PORT, not '", opt.server, "'"));
      return 2;
    }
    GL_ServerCommunication::instance().SetServerAddress(opt.server);
  } else {
    // The built-in server serves the pictures and voice-overs shipped with the game, unless told
    // of another folder.
    if (opt.media.empty()) {
      const std::string shipped = Paths::Join(AssetLoader::Root(), "media");
      std::error_code ec;
      if (std::filesystem::is_directory(shipped, ec)) opt.media = shipped;
    }
    auto started = iq_server::EmbeddedServer::Start(
        // The same key file as the SDK, wherever its settings put it.
        {.dataDir = Paths::PersistentDataPath(), .keysPath = sdk ? sdk->KeyFile() : std::string(), .configPath = {},
         .mediaDir = opt.media,
         .port = opt.serverPort});
    if (!started) {
      Log::Error(Cat("the built-in server cannot start: ", started.error()));
      return 2;
    }
    embedded = std::move(started.value());
    GL_ServerCommunication::instance().SetServerPort(embedded->Port());
  }
  // However the run ends: what the player did is written, and our connections are closed before
  // the built-in server stops (it would otherwise wait for them to time out).
  struct Finish {
    bool booted = false;
    ~Finish() {
      if (booted) GL_CoreData::instance().RealSaveData();
      HttpClient::Shutdown();
    }
  } finish;

  // The game root boots every subsystem; a broken build asset stops it here.
  try {
    GL_Game::instance();
    finish.booted = true;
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

/*
 * Maps the game's arguments onto the fields of the caller's struct, bound by reference, so an
 * option left out keeps its default, such as -1 for frames. Number types, the renderer name and
 * the built-in server's port range are checked during the parse. Whether the size or server text
 * is well formed, and how options combine, is not decided here.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& opt) {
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
  // `auto` and `software` pass, and any other word is a parse error.
  app.add_option("--renderer", opt.renderer, "Draw the window with SDL's software renderer instead of the one SDL picks")
      ->check(CLI::IsMember({"auto", "software"}));
  app.add_flag("--gallery", opt.gallery, "Show the control gallery (UI/Gallery) over the game");
  app.add_flag("--check-assets", opt.checkAssets, "Check every table, settings asset and template, then exit");
  app.add_option("--server", opt.server, "Play against the game server at HOST:PORT instead of the built-in one");
  app.add_option("--server-port", opt.serverPort, "Port of the built-in server (default: a free one)")
      ->check(CLI::Range(0, 65535));
  app.add_option("--media", opt.media,
                 "Folder of level pictures and voice-overs for the built-in server (default: the shipped assets/media)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help comes through here with code 0, a refused argument with a nonzero one. Some fields of
    // opt may already be set by then.
    return app.exit(e);
  }
  return std::nullopt;
}

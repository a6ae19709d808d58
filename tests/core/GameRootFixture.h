#pragma once
// Boots the real game root on the shipped content, with a fresh preference store; the build
// settings go back to their defaults afterwards. Without a server the start-up flow keeps asking
// for the application control and logs each miss: the fixture keeps those lines, and shows them
// only when the test fails.

#include "config/AppSetting.h"
#include "core/CoreFixture.h"
#include <cstdio>
#include <memory>

#include "core/GL_Game.h"
#include "platform/AssetLoader.h"
#include "platform/base/Log.h"
#include "platform/base/PrefsStore.h"
#include "support/ScratchDir.h"

namespace coretest {

class GameRootFixture : public CoreFixture {
protected:
  void SetUp() override {
    CoreFixture::SetUp();
    _quiet = std::make_unique<platform::Log::Capture>();
    platform::PrefsStore::SetDefaultPath(_prefs.File("prefs.sqlite3"));
    platform::AssetLoader::SetRoot(IQ_ASSETS_DIR);
  }
  void TearDown() override {
    CoreFixture::TearDown();
    platform::PrefsStore::ResetDefault();
    platform::AssetLoader::ResetForTests();
    AppSetting::ResetToDefaults();
    if (HasFailure() && _quiet)
      for (const platform::LogLine& line : _quiet->Lines())
        std::fprintf(stderr, "[log %s] %s\n", platform::to_string(line.level), line.text.c_str());
    _quiet.reset();
  }
  GL_Game& Boot() {
    platform::Log::Capture quiet;  // boot reports what it loads
    return GL_Game::instance();
  }

  // What the start-up flow does at its end, without a server: the second boot phase, then the
  // main state (delivered on the next frame).
  static void EnterMainState() {
    GL_Game::instance().Init();
    GL_Game::instance().SetGameState(EGameState::GameMain);
  }

  ScratchDir _prefs;
  std::unique_ptr<platform::Log::Capture> _quiet;
};

}  // namespace coretest

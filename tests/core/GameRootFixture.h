#pragma once
// Boots the real game root on the shipped content, with a fresh preference store; the build
// settings go back to their defaults afterwards. The root logs what it does as it runs (boot,
// saves, the forms not built yet): its lines are kept in `logged` instead of the test's output.

#include "config/AppSetting.h"
#include "core/CoreFixture.h"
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
    platform::PrefsStore::SetDefaultPath(_prefs.File("prefs.sqlite3"));
    platform::AssetLoader::SetRoot(IQ_ASSETS_DIR);
  }
  void TearDown() override {
    CoreFixture::TearDown();
    platform::PrefsStore::ResetDefault();
    platform::AssetLoader::ResetForTests();
    AppSetting::ResetToDefaults();
  }
  GL_Game& Boot() { return GL_Game::instance(); }

  platform::Log::Capture logged;
  ScratchDir _prefs;
};

}  // namespace coretest

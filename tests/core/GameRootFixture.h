#pragma once
// Boots the real game root on the shipped content, with a fresh preference store; the build
// settings go back to their defaults afterwards.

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
  GL_Game& Boot() {
    platform::Log::Capture quiet;  // boot reports what it loads
    return GL_Game::instance();
  }

  ScratchDir _prefs;
};

}  // namespace coretest

#pragma once
// A fresh engine and singletons on the silent sound output, the shipped assets (or a scratch
// assets folder a test builds) and the media loaders initialised. Frames step like the game root:
// a fixed dt, and the effect manager's pass after each frame.

#include <filesystem>
#include <string>

#include "core/CoreFixture.h"
#include "core/SingletonRegistry.h"
#include "media/GL_AudioPlayback.h"
#include "media/GL_LoadAssetMgr.h"
#include "media/GL_ResourcePool.h"
#include "media/Gl_EffectManager.h"
#include "platform/AssetLoader.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/SpriteLoader.h"
#include "platform/ui/Templates.h"
#include "support/ScratchDir.h"

namespace mediatest {

class MediaFixture : public coretest::CoreFixture {
protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Clean();
    platform::AudioDevice::Init(true);
    GL_LoadAssetMgr::instance().Init();
  }
  void TearDown() override {
    CoreFixture::TearDown();
    Clean();
    // The silent output stays open for the next test: opening it costs tens of milliseconds, and
    // the engine reset has already destroyed every source that played on it.
  }

  // Runs `n` frames of `dt` and the effect manager's pass after each, as the game root does.
  void Step(int n, float dt = 0.025f) {
    for (int i = 0; i < n; ++i) {
      Frames(1, dt);
      Gl_EffectManager::instance().DoUpdate(dt);
    }
  }

  static GL_ResourcePool& Pool() { return GL_ResourcePool::instance(); }

  // The shipped file `relative` under the assets folder, copied into the same place under `root`.
  static void CopyShipped(const std::string& root, const std::string& relative) {
    std::filesystem::path to = std::filesystem::path(root) / relative;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(std::filesystem::path(IQ_ASSETS_DIR) / relative, to,
                               std::filesystem::copy_options::overwrite_existing);
  }

private:
  static void Clean() {
    platform::AssetLoader::ResetForTests();
    platform::Templates::ClearCache();
    platform::SpriteLoader::ClearCache();
    GL_AudioPlayback::SetGameStateSource(nullptr);
  }
};

}  // namespace mediatest

/*
 * Connects services through callbacks: the sprite and audio loaders each get a lambda that looks
 * paths up through the asset loader, and the test driver gets one that captures the screen.
 * Installing looks nothing up; that happens when a callback runs.
 */
#include "platform/EngineServices.h"

#include <filesystem>

#include "platform/AssetLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/driver/TestDriver.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteLoader.h"

namespace platform {

namespace {

std::optional<std::string> ResolveAsset(const std::string& path, AssetKind kind) {
  if (auto file = AssetLoader::Resolve(path, kind)) return file;
  // Sprite folders (atlases) are directories under the root.
  if (AssetLoader::IsValidPath(path)) {
    // With an error_code, a failed directory check counts as "not a directory" instead of
    // throwing.
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(AssetLoader::Root()) / path;
    if (std::filesystem::is_directory(dir, ec)) return dir.string();
  }
  return std::nullopt;
}

}  // namespace

void InstallAssetResolvers() {
  SpriteLoader::SetResolver([](const std::string& path) { return ResolveAsset(path, AssetKind::Sprite); });
  AudioClip::SetResolver([](const std::string& path) { return ResolveAsset(path, AssetKind::Audio); });
}

void InstallScreenshotHook() {
  TestDriver::GetHooks().screenshot = [](const std::string& file) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(file).parent_path();
    // A bare file name has an empty parent, so there is no directory to create.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return Screen::Screenshot(file).ok();
  };
}

}  // namespace platform

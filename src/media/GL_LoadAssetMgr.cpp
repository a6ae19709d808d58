#include "media/GL_LoadAssetMgr.h"

#include <optional>

#include "media/MediaComponents.h"
#include "config/LocalizationComponents.h"
#include "platform/AssetLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/SpriteLoader.h"

using platform::AssetKind;
using platform::AssetLoader;

namespace {

// Resource paths to files; anything that is not a resource path (a file path a tool or test
// passes) is left to the engine to use as it is.
std::optional<std::string> ResolveSprite(const std::string& path) {
  if (!AssetLoader::IsValidPath(path)) return std::nullopt;
  if (auto file = AssetLoader::Resolve(path, AssetKind::Sprite)) return file;
  return GL_LoadAsset::ResolveFolder(path);  // an atlas is a folder of sprites
}

std::optional<std::string> ResolveSound(const std::string& path) {
  if (!AssetLoader::IsValidPath(path)) return std::nullopt;
  return AssetLoader::Resolve(path, AssetKind::Audio);
}

}  // namespace

void GL_LoadAssetMgr::Init() {
  if (_loadAsset) return;
  _loadAsset = std::make_unique<GL_LoadAsset>();
  _loadAssetAB = std::make_unique<GL_LoadAssetBundle>();
  _loadAsset->Init();
  _loadAssetAB->Init();
  platform::SpriteLoader::SetResolver(&ResolveSprite);
  platform::AudioClip::SetResolver(&ResolveSound);
  MediaComponents::Register();
  LocalizationComponents::Register();
}

GL_LoadAssetBundle& GL_LoadAssetMgr::BundleLoader() {
  Init();
  return *_loadAssetAB;
}

GL_LoadAsset* GL_LoadAssetMgr::GetBundle(const std::string& bundleName) const {
  auto it = _assetBundleDic.find(bundleName);
  return it == _assetBundleDic.end() ? nullptr : it->second.get();
}

GL_LoadAsset& GL_LoadAssetMgr::Loader() {
  Init();
  return *_loadAsset;
}

void GL_LoadAssetMgr::SetBundle(const std::string& bundleName, std::shared_ptr<GL_LoadAsset> loader) {
  _assetBundleDic[bundleName] = std::move(loader);
}

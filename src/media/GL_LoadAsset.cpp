#include "media/GL_LoadAsset.h"

#include <filesystem>

#include "core/MethodExeTool.h"
#include "platform/base/Cat.h"
#include "platform/AssetLoader.h"
#include "platform/AssetRequest.h"
#include "platform/Routine.h"
#include "platform/SceneManager.h"
#include "platform/render/SpriteLoader.h"
#include "platform/ui/Templates.h"

using platform::AssetKind;
using platform::AssetLoader;
using platform::Cat;
using platform::Log;

namespace {

// A resource path that is malformed is a bug in the content or the code: say which.
bool CheckPath(const std::string& path) {
  if (AssetLoader::IsValidPath(path)) return true;
  Log::Error(Cat("GL_LoadAsset: '", path, "' is not a resource path (relative, '/'-separated, no '..')"));
  return false;
}

void ReportMissing(const char* kind, const std::string& path) {
  Log::Warning(Cat("GL_LoadAsset: no ", kind, " '", path, "' under '", AssetLoader::Root(), "'"));
}

// Waits for the reading (or one frame when nothing is read) and reports whether the asset was there.
platform::Routine AsyncLoad(std::shared_ptr<platform::AssetRequest> request, bool found,
                            std::function<void(bool)> done) {
  // A frame at least, also when the reading is done already. (A loop rather than WaitUntil: g++ 12
  // mishandles a lambda temporary holding a shared_ptr inside co_await.)
  do {
    co_await platform::NextFrame{};
  } while (request && !request->isDone());
  if (request) found = request->asset() != nullptr;
  done(found);
}

}  // namespace

// [SECTION] Untyped load

GL_Asset GL_LoadAsset::Load(const std::string& assetName) {
  const std::string path = ResourcePath(assetName);
  if (!CheckPath(path)) return {};
  if (AssetLoader::Resolve(path, AssetKind::Text)) return LoadText(path);
  if (AssetLoader::Resolve(path, AssetKind::Audio)) return LoadClip(path);
  if (AssetLoader::Resolve(path, AssetKind::Sprite)) return LoadSprite(path);
  if (ResolveFolder(path)) return LoadAtlas(path);
  ReportMissing("asset", path);
  return {};
}

std::optional<std::string> GL_LoadAsset::ResolveFolder(const std::string& path) {
  if (!AssetLoader::IsValidPath(path)) return std::nullopt;
  std::filesystem::path dir = std::filesystem::path(AssetLoader::Root()) / path;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return std::nullopt;
  return dir.string();
}

// [SECTION] Loaders by kind

std::shared_ptr<const platform::TextAsset> GL_LoadAsset::LoadText(const std::string& path) {
  // The engine's loader caches texts and warns about missing ones itself.
  return AssetLoader::LoadText(path);
}

std::shared_ptr<platform::AudioClip> GL_LoadAsset::LoadClip(const std::string& path) {
  if (!CheckPath(path)) return nullptr;
  if (!AssetLoader::Resolve(path, AssetKind::Audio)) {
    ReportMissing("sound", path);
    return nullptr;
  }
  return platform::AudioClip::Load(path);
}

std::shared_ptr<platform::Sprite> GL_LoadAsset::LoadSprite(const std::string& path) {
  if (!CheckPath(path)) return nullptr;
  if (!AssetLoader::Resolve(path, AssetKind::Sprite)) {
    ReportMissing("sprite", path);
    return nullptr;
  }
  return platform::SpriteLoader::Load(path);
}

std::shared_ptr<platform::SpriteAtlas> GL_LoadAsset::LoadAtlas(const std::string& path) {
  if (!CheckPath(path)) return nullptr;
  // Checked here rather than left to the sprite loader, which remembers a miss for good.
  if (!ResolveFolder(path)) {
    ReportMissing("sprite atlas folder", path);
    return nullptr;
  }
  return platform::SpriteLoader::LoadAtlas(path);
}

platform::GameObject* GL_LoadAsset::LoadTemplate(const std::string& path) {
  if (auto it = _templates.find(path); it != _templates.end()) {
    if (platform::GameObject* prototype = it->second.Get()) return prototype;
    _templates.erase(it);
  }
  if (!CheckPath(path)) return nullptr;
  if (!AssetLoader::Resolve(path, AssetKind::Text)) {
    ReportMissing("template", path);
    return nullptr;
  }
  auto parsed = platform::Templates::Load(path);
  if (!parsed) {
    Log::Error(parsed.error());
    return nullptr;
  }
  platform::GameObject* prototype = platform::Templates::Instantiate(**parsed, path, Holder());
  if (prototype) _templates[path] = platform::Weak<platform::GameObject>(prototype);
  return prototype;
}

// [SECTION] Support

void GL_LoadAsset::StartAsync(const std::string& path, bool readsText, std::function<void(bool)> done) {
  std::shared_ptr<platform::AssetRequest> request;
  bool found = true;  // kinds that are not read ahead are looked up when the frame comes
  if (readsText) {
    found = CheckPath(path);
    if (found) request = AssetLoader::LoadTextAsync(path);
  }
  MethodExeTool::StartRoutine(AsyncLoad(std::move(request), found, std::move(done)));
}

platform::GameObject* GL_LoadAsset::Holder() {
  if (platform::GameObject* holder = _holder.Get()) return holder;
  platform::GameObject* holder = platform::GameObject::Create("PrefabAssets");
  holder->SetActive(false);
  platform::SceneManager::DontDestroyOnLoad(holder);
  _holder = platform::Weak<platform::GameObject>(holder);
  return holder;
}

#include "platform/render/SpriteLoader.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/Log.h"

namespace platform {

namespace {
struct Cache {
  SpriteLoader::Resolver resolver;
  float svgScale = 1;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
  std::unordered_map<std::string, std::shared_ptr<SpriteAtlas>> atlases;
  std::unordered_set<std::string> failed;
};
Cache& C() {
  static auto* cache = new Cache();
  return *cache;
}
}  // namespace

void SpriteLoader::SetResolver(Resolver resolver) { C().resolver = std::move(resolver); }

std::string SpriteLoader::Resolve(const std::string& path) {
  if (C().resolver) {
    if (auto file = C().resolver(path)) return *file;
  }
  return path;
}

std::shared_ptr<Texture> SpriteLoader::LoadTexture(const std::string& path) {
  Cache& c = C();
  std::string file = Resolve(path);
  if (auto it = c.textures.find(file); it != c.textures.end()) return it->second;
  if (c.failed.count(file)) return nullptr;
  auto tex = Texture::Load(file, c.svgScale);
  if (!tex) {
    c.failed.insert(file);
    Log::Error(Cat("sprite '", path, "' is missing: ", tex.error()));
    return nullptr;
  }
  c.textures[file] = tex.value();
  return tex.value();
}

std::shared_ptr<Sprite> SpriteLoader::Load(const std::string& path) {
  Cache& c = C();
  std::string file = Resolve(path);
  if (auto it = c.sprites.find(file); it != c.sprites.end()) return it->second;
  auto tex = LoadTexture(path);
  if (!tex) return nullptr;
  auto sprite = Sprite::Whole(tex, path, SpriteAtlas::ReadBorder(file));
  c.sprites[file] = sprite;
  return sprite;
}

std::shared_ptr<SpriteAtlas> SpriteLoader::LoadAtlas(const std::string& path) {
  Cache& c = C();
  std::string folder = Resolve(path);
  if (auto it = c.atlases.find(folder); it != c.atlases.end()) return it->second;
  if (c.failed.count(folder)) return nullptr;
  auto atlas = SpriteAtlas::LoadFolder(folder);
  if (!atlas) {
    c.failed.insert(folder);
    Log::Error(Cat("atlas '", path, "' is missing: ", atlas.error()));
    return nullptr;
  }
  c.atlases[folder] = atlas.value();
  return atlas.value();
}

std::shared_ptr<Sprite> SpriteLoader::LoadFromAtlas(const std::string& atlasPath, const std::string& name) {
  auto atlas = LoadAtlas(atlasPath);
  return atlas ? atlas->GetSprite(name, C().svgScale) : nullptr;
}

void SpriteLoader::SetSvgScale(float scale) {
  Cache& c = C();
  if (scale <= 0 || std::fabs(scale - c.svgScale) < 1e-4f) return;
  c.svgScale = scale;
  for (auto& [file, tex] : c.textures) {
    if (auto r = tex->Rerender(scale); !r) Log::Error(Cat("cannot render '", file, "' again: ", r.error()));
  }
  for (auto& [folder, atlas] : c.atlases) {
    for (auto& name : atlas->Names()) {
      // Only sprites already loaded are re-rendered; the rest load at the new scale later.
      if (!atlas->IsLoaded(name)) continue;
      if (auto s = atlas->GetSprite(name, scale)) {
        if (auto r = s->GetTexture()->Rerender(scale); !r) Log::Error(r.error());
      }
    }
  }
}

float SpriteLoader::SvgScale() { return C().svgScale; }

void SpriteLoader::ClearCache() {
  Cache& c = C();
  c.textures.clear();
  c.sprites.clear();
  c.atlases.clear();
  c.failed.clear();
}

}  // namespace platform

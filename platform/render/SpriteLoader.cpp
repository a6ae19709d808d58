/*
 * Puts one process-wide cache in front of Texture and SpriteAtlas. Paths are resolved first, and
 * the resolved file or folder is the key for hits and for remembered failures alike. The Find
 * functions do the work and return the reason for a failure; the Load functions wrap them and log
 * it the first time. SetSvgScale walks the cached textures and atlases and re-renders them in
 * place, so sprites already handed out stay valid.
 */
#include "platform/render/SpriteLoader.h"

#include <cmath>
#include <unordered_map>

#include "platform/base/Log.h"

namespace platform {

namespace {
struct Cache {
  SpriteLoader::Resolver resolver;
  float svgScale = 1;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
  std::unordered_map<std::string, std::shared_ptr<SpriteAtlas>> atlases;
  std::unordered_map<std::string, std::string> failed;  // file or folder -> why it is missing
};
// Allocated once and never destroyed, so it remains usable while other static objects are torn
// down at exit.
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

namespace {
// A load that logs its failure the first time the path fails.
template <class T, class Find>
std::shared_ptr<T> LoggedOnce(const std::string& key, Find find) {
  // `key` must be the string `find` records its failure under, and it is looked up before `find`
  // runs; looked up afterwards, a first failure would count as known and go unlogged.
  const bool known = C().failed.count(key) != 0;
  auto found = find();
  if (found) return *found;
  if (!known) Log::Error(found.error());
  return nullptr;
}
}  // namespace

Result<std::shared_ptr<Texture>> SpriteLoader::FindTexture(const std::string& path) {
  Cache& c = C();
  std::string file = Resolve(path);
  // Two paths that resolve to the same file share one texture.
  if (auto it = c.textures.find(file); it != c.textures.end()) return it->second;
  if (auto it = c.failed.find(file); it != c.failed.end()) return Error{it->second};
  auto tex = Texture::Load(file, c.svgScale);
  if (!tex) return Error{c.failed[file] = Cat("sprite '", path, "' is missing: ", tex.error())};
  c.textures[file] = tex.value();
  return tex.value();
}

std::shared_ptr<Texture> SpriteLoader::LoadTexture(const std::string& path) {
  return LoggedOnce<Texture>(Resolve(path), [&] { return FindTexture(path); });
}

Result<std::shared_ptr<Sprite>> SpriteLoader::Find(const std::string& path) {
  Cache& c = C();
  std::string file = Resolve(path);
  if (auto it = c.sprites.find(file); it != c.sprites.end()) return it->second;
  auto tex = FindTexture(path);
  // No failure is stored here: FindTexture has already recorded it under the same file, which is
  // where Load's LoggedOnce looks.
  if (!tex) return Error{tex.error()};
  // The sprite is named after the path that first asked for the file; later paths to that file get
  // the same sprite and name.
  auto sprite = Sprite::Whole(*tex, path, SpriteAtlas::ReadBorder(file));
  c.sprites[file] = sprite;
  return sprite;
}

std::shared_ptr<Sprite> SpriteLoader::Load(const std::string& path) {
  return LoggedOnce<Sprite>(Resolve(path), [&] { return Find(path); });
}

Result<std::shared_ptr<SpriteAtlas>> SpriteLoader::FindAtlas(const std::string& path) {
  Cache& c = C();
  std::string folder = Resolve(path);
  if (auto it = c.atlases.find(folder); it != c.atlases.end()) return it->second;
  if (auto it = c.failed.find(folder); it != c.failed.end()) return Error{it->second};
  auto atlas = SpriteAtlas::LoadFolder(folder);
  if (!atlas) return Error{c.failed[folder] = Cat("atlas '", path, "' is missing: ", atlas.error())};
  c.atlases[folder] = atlas.value();
  return atlas.value();
}

std::shared_ptr<SpriteAtlas> SpriteLoader::LoadAtlas(const std::string& path) {
  return LoggedOnce<SpriteAtlas>(Resolve(path), [&] { return FindAtlas(path); });
}

Result<std::shared_ptr<Sprite>> SpriteLoader::FindInAtlas(const std::string& atlasPath, const std::string& name) {
  auto atlas = FindAtlas(atlasPath);
  if (!atlas) return Error{atlas.error()};
  return (*atlas)->FindSprite(name, C().svgScale);
}

std::shared_ptr<Sprite> SpriteLoader::LoadFromAtlas(const std::string& atlasPath, const std::string& name) {
  auto atlas = LoadAtlas(atlasPath);
  // LoadAtlas logs a missing folder and GetSprite a missing name, each with its own record of
  // known failures.
  return atlas ? atlas->GetSprite(name, C().svgScale) : nullptr;
}

Result<std::shared_ptr<Sprite>> SpriteLoader::FindSource(const std::string& source) {
  // The first '#' splits the source: "icons#coin" is sprite "coin" of atlas "icons". A plain image
  // path therefore cannot contain '#'.
  if (size_t hash = source.find('#'); hash != std::string::npos)
    return FindInAtlas(source.substr(0, hash), source.substr(hash + 1));
  return Find(source);
}

void SpriteLoader::SetSvgScale(float scale) {
  Cache& c = C();
  // Calling this repeatedly with an unchanged scale costs nothing.
  if (scale <= 0 || std::fabs(scale - c.svgScale) < 1e-4f) return;
  c.svgScale = scale;
  for (auto& [file, tex] : c.textures) {
    if (auto r = tex->Rerender(scale); !r) Log::Error(Cat("cannot render '", file, "' again: ", r.error()));
  }
  for (auto& [folder, atlas] : c.atlases) {
    for (auto& name : atlas->Names()) {
      // Only sprites already loaded are re-rendered; the rest load at the new scale later.
      if (!atlas->IsLoaded(name)) continue;
      // For a loaded name this only fetches the cached sprite and ignores the scale; Rerender does
      // the actual work.
      if (auto s = atlas->GetSprite(name, scale)) {
        if (auto r = s->GetTexture()->Rerender(scale); !r) Log::Error(r.error());
      }
    }
  }
}

float SpriteLoader::SvgScale() { return C().svgScale; }

// The resolver and the SVG scale are kept. Items callers still hold live on, but SetSvgScale no
// longer reaches them, and the next load of the same path makes a new object.
void SpriteLoader::ClearCache() {
  Cache& c = C();
  c.textures.clear();
  c.sprites.clear();
  c.atlases.clear();
  c.failed.clear();
}

}  // namespace platform

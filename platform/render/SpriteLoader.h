#pragma once
// Loads and caches textures, sprites and atlases by path. A path goes through the resolver first
// (the asset loader plugs one in to turn resource paths into files); without one, or when it
// answers nullopt, the path is used as a file path. Anything missing is logged once per path and
// answers null from then on, so a broken reference does not flood the log every frame.
// SVGs are rendered at the SVG scale (the screen's pixels per canvas unit), and again when it changes.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Result.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"

namespace platform {

class SpriteLoader {
public:
  using Resolver = std::function<std::optional<std::string>(const std::string&)>;

  // Installs the resource-path resolver (null: file paths only).
  static void SetResolver(Resolver resolver);
  // The file a path stands for.
  static std::string Resolve(const std::string& path);

  // The texture at `path`, cached by resolved file; null (logged once) when missing or unreadable.
  static std::shared_ptr<Texture> LoadTexture(const std::string& path);
  // The whole image at `path` as a sprite, cached; borders from the file (see SpriteAtlas).
  static std::shared_ptr<Sprite> Load(const std::string& path);
  // The sprite folder at `path` as an atlas, cached; null (logged once) when missing.
  static std::shared_ptr<SpriteAtlas> LoadAtlas(const std::string& path);
  // The sprite `name` of the atlas at `atlasPath`; null (logged once) when either is missing.
  static std::shared_ptr<Sprite> LoadFromAtlas(const std::string& atlasPath, const std::string& name);

  // The loads above without their log lines, for callers that say where the sprite was asked
  // for (a template names its node): why it is missing, each time it is asked for.
  static Result<std::shared_ptr<Texture>> FindTexture(const std::string& path);
  static Result<std::shared_ptr<Sprite>> Find(const std::string& path);
  static Result<std::shared_ptr<SpriteAtlas>> FindAtlas(const std::string& path);
  static Result<std::shared_ptr<Sprite>> FindInAtlas(const std::string& atlasPath, const std::string& name);
  // A sprite in the templates' notation: a path, or "atlasPath#name" for a sprite of a folder.
  static Result<std::shared_ptr<Sprite>> FindSource(const std::string& source);

  // Pixels per natural unit SVGs are rendered at. Changing it renders cached SVGs again.
  static void SetSvgScale(float scale);
  static float SvgScale();
  // Forgets every cached item and every logged failure.
  static void ClearCache();
};

}  // namespace platform

#pragma once
// Sprites by atlas and name, for item and activity icons. An atlas is the sprite folder
// "SpriteAtlas/<name>"; each is loaded once and kept. A missing atlas is looked for again on the
// next call (and logged each time), so content added later is found.
//
//   auto icon = GL_SpriteAtlasPool::instance().GetSprite("Items", "coin");

#include <map>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"

class GL_SpriteAtlasPool : public Singleton<GL_SpriteAtlasPool> {
public:
  static constexpr const char* kAtlasFolder = "SpriteAtlas/";

  GL_SpriteAtlasPool() = default;

  // The sprite `spriteName` of atlas `spriteAtlasName`; null for an empty name, a missing atlas
  // or a sprite the atlas lacks (both logged).
  std::shared_ptr<platform::Sprite> GetSprite(const std::string& spriteAtlasName, const std::string& spriteName);
  // Forgets every loaded atlas.
  void Clear() { _spriteAtlasPool.clear(); }
  // True when the atlas has been loaded and kept.
  bool IsLoaded(const std::string& spriteAtlasName) const { return _spriteAtlasPool.count(spriteAtlasName) != 0; }

private:
  std::map<std::string, std::shared_ptr<platform::SpriteAtlas>> _spriteAtlasPool;
};

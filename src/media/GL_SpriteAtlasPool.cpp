/*
 * Finds a sprite in two steps, first the atlas by folder name and then the sprite inside it,
 * loading an atlas on its first use and answering later requests from the map.
 */
#include "media/GL_SpriteAtlasPool.h"

#include "media/GL_LoadAsset.h"
#include "media/GL_LoadAssetMgr.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteLoader.h"

std::shared_ptr<platform::Sprite> GL_SpriteAtlasPool::GetSprite(const std::string& spriteAtlasName,
                                                                const std::string& spriteName) {
  // An empty name leaves before the atlas lookup, so it neither loads a folder nor logs a warning.
  if (spriteName.empty()) return nullptr;
  auto it = _spriteAtlasPool.find(spriteAtlasName);
  if (it == _spriteAtlasPool.end()) {
    const std::string path = kAtlasFolder + spriteAtlasName;
    // Looked up first, so a miss costs one line here and nothing is remembered about it.
    std::shared_ptr<platform::SpriteAtlas> atlas;
    if (GL_LoadAsset::ResolveFolder(path)) atlas = GL_LoadAssetMgr::instance().Load<platform::SpriteAtlas>(path);
    if (!atlas) {
      platform::Log::Warning(platform::Cat("当前图集未找到: ", spriteAtlasName, "   : ", spriteName));
      return nullptr;
    }
    // Reached only with a loaded atlas, so the map holds no null entry and the code below can
    // dereference what it finds unchecked.
    it = _spriteAtlasPool.emplace(spriteAtlasName, std::move(atlas)).first;
  }
  const std::shared_ptr<platform::SpriteAtlas>& atlas = it->second;
  if (!atlas->Contains(spriteName)) {
    platform::Log::Warning(platform::Cat("GL_SpriteAtlasPool: atlas '", spriteAtlasName, "' has no sprite '",
                                         spriteName, "'"));
    return nullptr;
  }
  return atlas->GetSprite(spriteName, platform::SpriteLoader::SvgScale());
}

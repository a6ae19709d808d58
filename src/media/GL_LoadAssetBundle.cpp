/*
 * Turns the base loader into one for a single folder by overriding its path hook. OpenBundle
 * passes the folder through this loader's own prefix, then shares the new loader between
 * GL_LoadAssetMgr and the caller.
 */
#include "media/GL_LoadAssetBundle.h"

#include "media/GL_LoadAssetMgr.h"
#include "platform/AssetLoader.h"
#include "platform/base/Log.h"

std::shared_ptr<GL_LoadAssetBundle> GL_LoadAssetBundle::OpenBundle(const std::string& bundleName,
                                                                   const std::string& folder) {
  std::string full = ResourcePath(folder);
  // Checked before registering, so a failed open leaves any loader already under that name in
  // place.
  if (!ResolveFolder(full)) {
    platform::Log::Warning(platform::Cat("GL_LoadAssetBundle: bundle '", bundleName, "' has no folder '", full,
                                         "' under '", platform::AssetLoader::Root(), "'"));
    return nullptr;
  }
  auto bundle = std::make_shared<GL_LoadAssetBundle>(std::move(full));
  GL_LoadAssetMgr::instance().SetBundle(bundleName, bundle);
  return bundle;
}

std::string GL_LoadAssetBundle::ResourcePath(const std::string& assetName) const {
  // Folder "Art" and name "Items" give "Art/Items"; an empty part adds no slash.
  if (_folder.empty()) return assetName;
  if (assetName.empty()) return _folder;
  return _folder + "/" + assetName;
}

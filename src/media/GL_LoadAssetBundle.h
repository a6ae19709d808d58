#pragma once
// Loads from asset bundles. On this engine a bundle is a folder of the assets: opening bundle
// "levels" at "Art/Assetbundle/Levelimage" gives a loader whose asset names are relative to that
// folder, kept by GL_LoadAssetMgr under the bundle's name. Nothing in the game opens one today;
// downloaded content would come in this way.

#include <memory>
#include <string>

#include "media/GL_LoadAsset.h"

class GL_LoadAssetBundle : public GL_LoadAsset {
public:
  // A loader of the assets in `folder` (a resource path; empty: the whole assets root).
  explicit GL_LoadAssetBundle(std::string folder = {}) : _folder(std::move(folder)) {}

  // Opens bundle `bundleName` as the assets folder `folder` and registers its loader with
  // GL_LoadAssetMgr; null and a warning when the folder does not exist. Opening a name again
  // replaces its loader.
  std::shared_ptr<GL_LoadAssetBundle> OpenBundle(const std::string& bundleName, const std::string& folder);
  // The folder this loader reads ("" for the assets root).
  const std::string& Folder() const { return _folder; }

protected:
  std::string ResourcePath(const std::string& assetName) const override;

private:
  std::string _folder;
};

#pragma once
// The game's asset loading: built-in assets by resource path, synchronously or over several
// frames (see GL_LoadAsset for what each type gives), and the bundles opened by the bundle loader.
//
//   auto clip = GL_LoadAssetMgr::instance().Load<platform::AudioClip>("AudioClip/UI/ui_click");
//   GL_LoadAssetMgr::instance().LoadAsync<platform::TextAsset>("Idiom/Notice", [](auto text) { ... });
//
// Init (a boot step) connects the engine's sprite and sound lookups to the assets folder and
// registers the media component types templates use. A load before Init runs it first.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "media/GL_LoadAsset.h"
#include "media/GL_LoadAssetBundle.h"

class GL_LoadAssetMgr : public Singleton<GL_LoadAssetMgr> {
public:
  GL_LoadAssetMgr() = default;

  // Makes the two loaders, connects the sprite and sound resolvers to the assets folder and
  // registers the media components; later calls do nothing.
  void Init();
  // True once Init has run.
  bool IsInit() const { return _loadAsset != nullptr; }

  // The built-in asset at `name`, of whichever kind is there; empty and a warning when none.
  GL_Asset Load(const std::string& name) { return Loader().Load(name); }
  // The built-in asset at `name` as T; null (and a log line) when missing or of another type.
  template <class T>
  GL_AssetPtr<T> Load(const std::string& name) {
    return Loader().Load<T>(name);
  }
  // Loads `name` over the coming frames, then calls `callback` once with it as T (or null).
  template <class T>
  void LoadAsync(const std::string& name, std::function<void(GL_AssetPtr<T>)> callback) {
    Loader().LoadAsync<T>(name, std::move(callback));
  }

  // The loader that opens bundles.
  GL_LoadAssetBundle& BundleLoader();
  // The loader of an opened bundle, or null when none of that name was opened.
  GL_LoadAsset* GetBundle(const std::string& bundleName) const;

private:
  friend class GL_LoadAssetBundle;
  GL_LoadAsset& Loader();
  void SetBundle(const std::string& bundleName, std::shared_ptr<GL_LoadAsset> loader);

  std::unique_ptr<GL_LoadAsset> _loadAsset;
  std::unique_ptr<GL_LoadAssetBundle> _loadAssetAB;
  std::map<std::string, std::shared_ptr<GL_LoadAsset>> _assetBundleDic;
};

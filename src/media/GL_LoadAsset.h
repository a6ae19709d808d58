#pragma once
// The loader of the assets built into the game, by resource path ("Prefab/AudioPrefab",
// "AudioClip/UI/ui_click", "SpriteAtlas/Items"). What a typed load gives depends on the type:
//
//   Load<platform::TextAsset>    the text asset (tables, documents, template sources)
//   Load<platform::AudioClip>    the clip
//   Load<platform::Sprite>       one image as a sprite
//   Load<platform::SpriteAtlas>  a sprite folder as an atlas
//   Load<platform::GameObject>   the template built once as a prototype object, which callers copy
//                                with GameObject::Instantiate (it sits under an inactive holder,
//                                so it never wakes, updates or draws itself)
//   Load<SomeComponent>          that component on the root of such a prototype
//
// A missing asset, or one of another type, gives null and one log line. Loaders live for the run.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>

#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/Object.h"
#include "platform/TextAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"

// How a loaded asset of type T is held: shared content by shared_ptr, scene things (prototypes
// and their components) by plain pointer, as the scene tree owns them.
template <class T>
using GL_AssetPtr =
    std::conditional_t<std::is_base_of_v<platform::Object, T>, T*,
                       std::conditional_t<std::is_same_v<T, platform::TextAsset>,
                                          std::shared_ptr<const platform::TextAsset>, std::shared_ptr<T>>>;

// An asset loaded without naming its type: whichever kind exists at the path, or nothing.
using GL_Asset = std::variant<std::monostate, std::shared_ptr<const platform::TextAsset>,
                              std::shared_ptr<platform::AudioClip>, std::shared_ptr<platform::Sprite>,
                              std::shared_ptr<platform::SpriteAtlas>>;

class GL_LoadAsset {
public:
  GL_LoadAsset() = default;
  virtual ~GL_LoadAsset() = default;
  GL_LoadAsset(const GL_LoadAsset&) = delete;
  GL_LoadAsset& operator=(const GL_LoadAsset&) = delete;

  // Prepares the loader; the built-in loader needs nothing.
  virtual void Init() {}
  // The asset at `assetName`, of whichever kind is there (text first, then sound, image, atlas
  // folder); empty and a warning when there is none.
  virtual GL_Asset Load(const std::string& assetName);
  // The asset at `assetName` as T (see the top of this file); null when missing or of another type.
  template <class T>
  GL_AssetPtr<T> Load(const std::string& assetName);
  // Loads over the coming frames on the shared routine host and then calls `callback` once with
  // the asset as T (null when missing or of another type). Never calls back in this frame. Text
  // and templates are read by the engine's asynchronous reader; other kinds load on the next frame.
  template <class T>
  void LoadAsync(const std::string& assetName, std::function<void(GL_AssetPtr<T>)> callback);

  // The folder under the assets root that a resource path names, or nullopt (silently).
  static std::optional<std::string> ResolveFolder(const std::string& path);

protected:
  // The resource path an asset name stands for (a bundle puts its folder in front).
  virtual std::string ResourcePath(const std::string& assetName) const { return assetName; }

  // One loader per kind, on resource paths; each logs one line and returns null when missing.
  virtual std::shared_ptr<const platform::TextAsset> LoadText(const std::string& path);
  virtual std::shared_ptr<platform::AudioClip> LoadClip(const std::string& path);
  virtual std::shared_ptr<platform::Sprite> LoadSprite(const std::string& path);
  virtual std::shared_ptr<platform::SpriteAtlas> LoadAtlas(const std::string& path);
  // The template's prototype, built on first use and kept (rebuilt if it was destroyed).
  virtual platform::GameObject* LoadTemplate(const std::string& path);

private:
  // Starts the reading for LoadAsync; `done(found)` runs on a later frame.
  void StartAsync(const std::string& path, bool readsText, std::function<void(bool found)> done);
  // The inactive object prototypes live under, made on first use in the persistent scene.
  platform::GameObject* Holder();

  std::map<std::string, platform::Weak<platform::GameObject>> _templates;
  platform::Weak<platform::GameObject> _holder;
};

// [SECTION] Typed loads

template <class T>
GL_AssetPtr<T> GL_LoadAsset::Load(const std::string& assetName) {
  const std::string path = ResourcePath(assetName);
  if constexpr (std::is_same_v<T, platform::TextAsset>) {
    return LoadText(path);
  } else if constexpr (std::is_same_v<T, platform::AudioClip>) {
    return LoadClip(path);
  } else if constexpr (std::is_same_v<T, platform::Sprite>) {
    return LoadSprite(path);
  } else if constexpr (std::is_same_v<T, platform::SpriteAtlas>) {
    return LoadAtlas(path);
  } else if constexpr (std::is_same_v<T, platform::GameObject>) {
    return LoadTemplate(path);
  } else {
    static_assert(std::is_base_of_v<platform::Component, T>, "Load<T>: T is not a kind of asset");
    platform::GameObject* prototype = LoadTemplate(path);
    if (!prototype) return nullptr;
    T* component = prototype->GetComponent<T>();
    if (!component)
      platform::Log::Warning(platform::Cat("GL_LoadAsset: template '", path, "' has no ",
                                           typeid(T).name(), " on its root"));
    return component;
  }
}

template <class T>
void GL_LoadAsset::LoadAsync(const std::string& assetName, std::function<void(GL_AssetPtr<T>)> callback) {
  constexpr bool readsText =
      std::is_same_v<T, platform::TextAsset> || std::is_base_of_v<platform::Object, T>;
  StartAsync(ResourcePath(assetName), readsText,
             [this, assetName, callback = std::move(callback)](bool found) mutable {
               auto call = std::move(callback);
               callback = nullptr;
               if (!call) return;
               if (!found) return call(nullptr);
               call(Load<T>(assetName));
             });
}

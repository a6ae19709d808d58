#pragma once
// An asynchronous text load, made by AssetLoader::LoadTextAsync. It is never done in the frame it
// was made: the reading happens in later AssetLoader::Pump calls, and it completes in one of them.

#include <functional>
#include <memory>
#include <string>

#include "platform/TextAsset.h"

namespace platform {

class AssetRequest {
public:
  using Callback = std::function<void(const AssetRequest&)>;

  // The resource path asked for.
  const std::string& path() const { return _path; }
  // True once the request has completed (with an asset or, when the asset is missing, without).
  bool isDone() const { return _done; }
  // Fraction read so far, 0..1; 1 when done.
  float progress() const { return _progress; }
  // The loaded asset; null while loading and when the asset is missing.
  const std::shared_ptr<const TextAsset>& asset() const { return _asset; }
  // Runs `callback` once when the request completes, during Pump (at once if already done).
  // A second call replaces a callback that has not run yet.
  void OnCompleted(Callback callback);

private:
  // The loader's side (in AssetLoader.cpp) sets progress and completes requests.
  friend struct AssetRequestAccess;
  explicit AssetRequest(std::string path) : _path(std::move(path)) {}
  void SetProgress(float progress) { _progress = progress; }
  // Marks the request done; the caller then runs TakeCallback's result.
  void Finish(std::shared_ptr<const TextAsset> asset);
  Callback TakeCallback();

  std::string _path;
  bool _done = false;
  float _progress = 0.0f;
  std::shared_ptr<const TextAsset> _asset;
  Callback _callback;
};

}  // namespace platform

#include "platform/AssetRequest.h"

#include <utility>

namespace platform {

void AssetRequest::OnCompleted(Callback callback) {
  if (!_done) {
    _callback = std::move(callback);
    return;
  }
  if (callback) callback(*this);
}

void AssetRequest::Finish(std::shared_ptr<const TextAsset> asset) {
  _asset = std::move(asset);
  _progress = 1.0f;
  _done = true;
}

AssetRequest::Callback AssetRequest::TakeCallback() {
  // Taken and cleared before it runs, so a callback that re-registers cannot loop.
  Callback callback = std::move(_callback);
  _callback = nullptr;
  return callback;
}

}  // namespace platform

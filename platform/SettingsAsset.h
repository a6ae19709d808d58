#pragma once
// Settings assets: JSON text assets read into a record with a field list (platform/base/JsonFields.h).
// A missing or malformed settings asset is an error the caller reports; at boot that stops the game.

#include <string>

#include "platform/AssetLoader.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Result.h"

namespace platform {

// Reads the settings asset at `resourcePath` into a T (fields missing in the file keep T's defaults).
template <class T>
Result<T> LoadSettingsAsset(const std::string& resourcePath) {
  auto asset = AssetLoader::LoadText(resourcePath);
  if (!asset) return Error{Cat("settings asset '", resourcePath, "' is missing")};
  T value{};
  if (auto r = Json::Read(asset->text(), value); !r)
    return Error{Cat("settings asset '", resourcePath, "' is malformed: ", r.error())};
  return value;
}

}  // namespace platform

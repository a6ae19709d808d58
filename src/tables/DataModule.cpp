#include "tables/DataModule.h"

#include "config/BuildError.h"
#include "platform/AssetLoader.h"
#include "platform/base/Log.h"
#include "tables/JsonPath.h"

namespace datamodule_detail {

std::string TablePath(const char* assetName) { return std::string(JsonPath::JSON_PATH) + assetName; }

std::string LoadTableText(const std::string& path) {
  auto asset = platform::AssetLoader::LoadText(path);
  if (!asset) throw BuildError(platform::Cat("data table '", path, "' is missing"));
  std::string text = asset->text();
  // Each table is parsed once; keeping its text cached would only double its memory.
  platform::AssetLoader::Unload(path);
  return text;
}

void ThrowMalformed(const std::string& path, const std::string& error) {
  throw BuildError(platform::Cat("data table '", path, "' is malformed: ", error));
}

}  // namespace datamodule_detail

/*
 * Loads a key-value JSON asset into one static map shared by all instances; Parse returns its
 * errors, and the constructor turns them into a thrown BuildError.
 */
#include "SUIFW/ConfigManagerByJson.h"

#include "config/BuildError.h"
#include "platform/AssetLoader.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace SUIFW {

ConfigManagerByJson::ConfigManagerByJson(const std::string& jsonPath) {
  // Emptied before anything can return or throw, so an empty path or a failed load leaves no
  // entries from an earlier construction.
  _AppSetting = {};
  if (jsonPath.empty()) return;
  auto asset = platform::AssetLoader::LoadText(jsonPath);
  auto parsed = asset ? Parse(asset->text()) : platform::Result<std::map<std::string, std::string>>(
                                                   platform::Error{"the text asset is missing"});
  if (!parsed) {
    throw BuildError(platform::Cat("SUIFW::ConfigManagerByJson/InitAndAnalysisJson()/Json Analysis Exception ! "
                                   "Parameter jsonPath=",
                                   jsonPath, " (", parsed.error(), ")"));
  }
  _AppSetting = std::move(*parsed);
}

platform::Result<std::map<std::string, std::string>> ConfigManagerByJson::Parse(const std::string& text) {
  auto info = platform::Json::Read<KeyValuesInfo>(text);
  if (!info) return platform::Error{info.error()};
  std::map<std::string, std::string> out;
  // emplace never overwrites: a second entry with the same key yields false, and the whole parse
  // fails.
  for (const KeyValuesNode& node : info->ConfigInfo)
    if (!out.emplace(node.Key, node.Value).second) return platform::Error{platform::Cat("the key '", node.Key, "' is repeated")};
  return out;
}

}  // namespace SUIFW

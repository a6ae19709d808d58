/*
 * Reads a JSON list of key-value nodes into an ordered table shared by the whole program. The
 * constructor empties that table and then loads into it. Parse works on text alone and returns
 * errors, which the loading step turns into a BuildError.
 */
#include "config/ConfigManagerByJson.h"

#include "config/BuildError.h"
#include "config/KeyValuesInfo.h"
#include "platform/AssetLoader.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"

namespace SUIFW {

ConfigManagerByJson::ConfigManagerByJson(const std::string& jsonPath) {
  // Emptied first, so after an empty path or a failed load no entries of an earlier load remain.
  _AppSetting = Settings();
  InitAndAnalysisJson(jsonPath);
}

platform::Result<ConfigManagerByJson::Settings> ConfigManagerByJson::Parse(const std::string& text) {
  KeyValuesInfo info;
  if (platform::Result<void> r = platform::Json::Read(text, info); !r) return platform::Error{r.error()};
  Settings settings;
  for (const KeyValuesNode& node : info.ConfigInfo) {
    // Two forms under one name would leave one of them unreachable.
    if (!settings.Add(node.Key, node.Value))
      return platform::Error{platform::Cat("key '", node.Key, "' is given twice")};
  }
  return settings;
}

void ConfigManagerByJson::InitAndAnalysisJson(const std::string& jsonPath) {
  if (jsonPath.empty()) return;
  auto asset = platform::AssetLoader::LoadText(jsonPath);
  platform::Result<Settings> parsed =
      asset ? Parse(asset->text()) : platform::Result<Settings>(platform::Error{"the text asset is missing"});
  if (!parsed) {
    // The cause goes to the log only; the exception carries just the path.
    platform::Log::Error(platform::Cat("~~~ConfigManagerByJson: ", jsonPath, ": ", parsed.error()));
    throw BuildError(platform::Cat("ConfigManagerByJson/InitAndAnalysisJson()/Json Analysis Exception ! Parameter jsonPath=",
                                   jsonPath));
  }
  // Stored only once the whole text has parsed, so a half-read table is never visible.
  _AppSetting = std::move(*parsed);
}

}  // namespace SUIFW

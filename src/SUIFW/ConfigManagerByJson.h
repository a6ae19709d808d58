#pragma once
// Key-value configuration texts, as the form manager reads its form paths:
//
//   {"ConfigInfo": [{"Key": "HintMessage", "Value": "SUIFW/Prefab/Common/HintMessage"}, ...]}
//
//   ConfigManagerByJson config(SysDefine::SYS_PATH_UIFORMS_CONFIG_INFO);
//   const auto& paths = config.AppSetting();
//
// The text ships with the build, so a missing or malformed one (or a repeated key) is a build
// error: it throws BuildError and boot stops.

#include <map>
#include <string>
#include <vector>

#include "platform/JsonFields.h"
#include "platform/Result.h"

namespace SUIFW {

struct KeyValuesNode {
  std::string Key;
  std::string Value;
  IQ_JSON_FIELDS(KeyValuesNode, Key, Value)
};

struct KeyValuesInfo {
  std::vector<KeyValuesNode> ConfigInfo;
  IQ_JSON_FIELDS(KeyValuesInfo, ConfigInfo)
};

class ConfigManagerByJson {
public:
  // Replaces the shared map with a fresh one and loads `jsonPath` (a resource path) into it; an
  // empty path loads nothing. Throws BuildError when the text is missing, malformed or repeats a key.
  explicit ConfigManagerByJson(const std::string& jsonPath);

  // The map the last construction loaded.
  const std::map<std::string, std::string>& AppSetting() const { return _AppSetting; }

  // Parses configuration text into key -> value in list order; the error names the first problem.
  static platform::Result<std::map<std::string, std::string>> Parse(const std::string& text);

private:
  static inline std::map<std::string, std::string> _AppSetting;
};

}  // namespace SUIFW

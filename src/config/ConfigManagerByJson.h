#pragma once
// Loads a key-value configuration text asset (KeyValuesInfo) into one shared map; the form
// manager reads its form paths from it:
//
//   SUIFW::ConfigManagerByJson config("SUIFW/Json/UIFormsConfigInfo");
//   const std::string* path = SUIFW::ConfigManagerByJson::AppSetting().Find("Main");
//
// The configuration ships with the build, so a missing or malformed one (or a key given twice) is
// a build error: the constructor throws BuildError and boot stops.

#include <string>

#include "platform/base/OrderedTable.h"
#include "platform/base/Result.h"

namespace SUIFW {

class ConfigManagerByJson {
public:
  // Keys to values, in the order of the text.
  using Settings = platform::OrderedTable<std::string, std::string>;

  // Replaces the shared map with an empty one and loads the text asset at `jsonPath` into it;
  // an empty path leaves it empty. Throws BuildError when the asset is missing, does not parse
  // or repeats a key.
  explicit ConfigManagerByJson(const std::string& jsonPath);

  // The map of the last load.
  static const Settings& AppSetting() { return _AppSetting; }

  // The entries of a configuration text, in list order; an error for text that is not a
  // KeyValuesInfo object or that repeats a key (the content check uses it too).
  static platform::Result<Settings> Parse(const std::string& text);

private:
  static void InitAndAnalysisJson(const std::string& jsonPath);

  static inline Settings _AppSetting;
};

}  // namespace SUIFW

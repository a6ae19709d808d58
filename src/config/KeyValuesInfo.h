#pragma once
// A key-value configuration text as JSON: { "ConfigInfo": [ { "Key": "...", "Value": "..." }, ... ] }.

#include <vector>

#include "config/KeyValuesNode.h"
#include "platform/base/JsonFields.h"

namespace SUIFW {

struct KeyValuesInfo {
  std::vector<KeyValuesNode> ConfigInfo;

  IQ_JSON_FIELDS(KeyValuesInfo, ConfigInfo)
};

}  // namespace SUIFW

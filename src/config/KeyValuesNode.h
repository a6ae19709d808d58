#pragma once
// One entry of a key-value configuration text (the forms configuration: form name -> template path).

#include <string>

#include "platform/base/JsonFields.h"

namespace SUIFW {

struct KeyValuesNode {
  std::string Key;
  std::string Value;

  IQ_JSON_FIELDS(KeyValuesNode, Key, Value)
};

}  // namespace SUIFW

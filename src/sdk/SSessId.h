#pragma once
// The payload of the SDK's session-id callback: the id issued for one risk-control event code.

#include <string>

#include "platform/base/JsonFields.h"

struct SSessId {
  std::string eventCode;
  std::string sessId;
  IQ_JSON_FIELDS(SSessId, eventCode, sessId)
};

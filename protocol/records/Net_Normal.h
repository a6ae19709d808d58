#pragma once
// The reply envelope: every reply is an object with these members beside `data`. `code` is an
// EResponseCode; `message` is a text for the player.

#include <string>

#include "platform/base/JsonFields.h"

struct Net_Normal {
  bool status = false;
  int code = 0;
  std::string message;
  IQ_JSON_FIELDS(Net_Normal, status, code, message)
};

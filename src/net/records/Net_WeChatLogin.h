#pragma once
// LoginWeChat: the authorisation code from the SDK ("" when it reported failure) and the app id.

#include <string>

#include "net/records/Net_RequesetCommon.h"

struct Net_WeChatLogin : Net_RequesetCommon {
  std::string code;
  std::string wxAppId;
  // wxAppId is the build's WeChat application id.
  Net_WeChatLogin();
  IQ_JSON_FIELDS_DERIVED(Net_WeChatLogin, Net_RequesetCommon, code, wxAppId)
};

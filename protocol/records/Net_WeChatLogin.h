#pragma once
// LoginWeChat: the authorisation code from the SDK ("" when it reported failure) and the app id.
// The game's MakeRequest fills wxAppId with the build's WeChat application id.

#include <string>

#include "protocol/records/Net_RequesetCommon.h"

struct Net_WeChatLogin : Net_RequesetCommon {
  std::string code;
  std::string wxAppId;
  IQ_JSON_FIELDS_DERIVED(Net_WeChatLogin, Net_RequesetCommon, code, wxAppId)
};

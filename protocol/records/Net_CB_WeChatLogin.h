#pragma once
// Reply to LoginWeChat: the WeChat profile. An empty `data` means the login failed.

#include <string>

#include "platform/base/JsonFields.h"

struct Net_CB_WeChatLogin {
  std::string nickname;
  std::string icon;
  std::string invitationCode;
  std::string invitationUrl;
  IQ_JSON_FIELDS(Net_CB_WeChatLogin, nickname, icon, invitationCode, invitationUrl)
};

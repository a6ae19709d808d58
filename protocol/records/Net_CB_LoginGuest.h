#pragma once
// Reply to LoginGuest: the profile fields of a WeChat login, and the user secret to keep.

#include <string>

#include "protocol/records/Net_CB_WeChatLogin.h"

struct Net_CB_LoginGuest : Net_CB_WeChatLogin {
  int channel = 0;
  std::string usersecret;
  IQ_JSON_FIELDS_DERIVED(Net_CB_LoginGuest, Net_CB_WeChatLogin, channel, usersecret)
};

#pragma once
// The player who invited this one.

#include <string>

#include "platform/base/JsonFields.h"

struct PlayUser {
  std::string nickName;
  std::string headImgUrl;
  std::string invitationCode;
  IQ_JSON_FIELDS(PlayUser, nickName, headImgUrl, invitationCode)
};

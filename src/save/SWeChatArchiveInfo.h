#pragma once
// The WeChat profile kept in the save record, copied from the login reply.

#include <string>

#include "platform/base/JsonFields.h"

struct SWeChatArchiveInfo {
  std::string _name;
  std::string _icon;  // URL of the head image
  std::string _invitationCode;
  std::string _invitationUrl;

  IQ_JSON_FIELDS(SWeChatArchiveInfo, _name, _icon, _invitationCode, _invitationUrl)
};

/*
 * Five integer switches and one string, which stay 0 and empty where the reply leaves them out.
 */
#pragma once
// Reply to AppConfig: the application switches.

#include <string>

#include "platform/base/JsonFields.h"

struct Net_CB_AppConfig {
  int isClean = 0;
  int isNotice = 0;
  int isLogout = 0;
  int isRealname = 0;
  int isPassive = 0;
  std::string qqKey;
  IQ_JSON_FIELDS(Net_CB_AppConfig, isClean, isNotice, isLogout, isRealname, isPassive, qqKey)
};

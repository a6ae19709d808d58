#pragma once
// The fields every request starts with, and the common information the SDK reports about the
// device and the install (getCommonInfo, onIpCallback). The game builds requests with
// MakeRequest (src/net/MakeRequest.h), which copies them from the game root's record and the
// player's user secret; sessId stays empty until the session-id step fills it.

#include <string>

#include "platform/base/JsonFields.h"

struct Net_RequesetCommon {
  std::string cityId;
  std::string provinceId;
  std::string deSecret;
  std::string userSecret;
  std::string channel;
  std::string pkgName;
  std::string vn;
  int vc = 0;
  std::string installTime;
  std::string shuSecret;
  std::string planId;
  std::string abTest;
  std::string sessId;
  IQ_JSON_FIELDS(Net_RequesetCommon, cityId, provinceId, deSecret, userSecret, channel, pkgName, vn, vc,
                 installTime, shuSecret, planId, abTest, sessId)
};

#pragma once
// The fields every request starts with, and the common information the SDK reports about the
// device and the install (getCommonInfo, onIpCallback). Building a request copies them from the
// game root's record and the player's user secret (CopyCommonInfo); sessId stays empty until the
// session-id step fills it.

#include <string>

#include "platform/JsonFields.h"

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
  // Copies every field but userSecret and sessId from the game root's common information (all stay
  // empty when there is none yet), and userSecret from the player model.
  void CopyCommonInfo();
  IQ_JSON_FIELDS(Net_RequesetCommon, cityId, provinceId, deSecret, userSecret, channel, pkgName, vn, vc,
                 installTime, shuSecret, planId, abTest, sessId)
};

// A request record with its common fields filled: MakeRequest<Net_Rq_Upgrad>().
template <class T>
T MakeRequest() {
  T request;
  request.CopyCommonInfo();
  return request;
}

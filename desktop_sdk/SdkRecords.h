#pragma once
// What the desktop SDK hands to the game as JSON text: the same records, member for member, as
// the phone SDK's (the game reads them as SJson, Net_RequesetCommon and SSessId).

#include <string>

#include "platform/JsonFields.h"

namespace desktop_sdk {

// The kind of an ad, as the number the game knows it by.
enum class AdKind : int { None = 0, Reward = 1, Interstitial = 2, Native = 3, Banner = 4, Splash = 5 };

// The payload of every ad callback.
struct AdReport {
  std::string adSite;
  int adType = 0;
  std::string adEcpm;  // decimal text, two decimals
  std::string reqAdId;
  IQ_JSON_FIELDS(AdReport, adSite, adType, adEcpm, reqAdId)
};

// getCommonInfo's answer and onIpCallback's payload.
struct CommonInfo {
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
  IQ_JSON_FIELDS(CommonInfo, cityId, provinceId, deSecret, userSecret, channel, pkgName, vn, vc, installTime, shuSecret,
                 planId, abTest, sessId)
};

// onSessIdCallback's payload.
struct SessIdReply {
  std::string eventCode;
  std::string sessId;
  IQ_JSON_FIELDS(SessIdReply, eventCode, sessId)
};

}  // namespace desktop_sdk

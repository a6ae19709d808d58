#pragma once
// What the desktop SDK hands to the game as JSON text: the same records, member for member, as
// the phone SDK's (the game reads them as SJson and SSessId). The common information
// (getCommonInfo, onIpCallback) is the protocol's own request record, Net_RequesetCommon.

#include <string>

#include "platform/base/JsonFields.h"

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

// onSessIdCallback's payload.
struct SessIdReply {
  std::string eventCode;
  std::string sessId;
  IQ_JSON_FIELDS(SessIdReply, eventCode, sessId)
};

}  // namespace desktop_sdk

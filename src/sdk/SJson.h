#pragma once
// The payload of every ad callback from the SDK.

#include <string>

#include "platform/base/JsonFields.h"

struct SJson {
  std::string adSite;   // the site name the game passed to DisplayAd
  int adType = 0;       // an EADType
  std::string adEcpm;   // the ad's eCPM as decimal text (on impression)
  std::string reqAdId;  // the ad request id
  IQ_JSON_FIELDS(SJson, adSite, adType, adEcpm, reqAdId)
};

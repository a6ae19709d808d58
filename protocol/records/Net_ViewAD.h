#pragma once
// WatchAd and DownloadAd: the ad site; operatorType stays 0.

#include <string>

#include "protocol/records/Net_RequesetCommon.h"

struct Net_ViewAD : Net_RequesetCommon {
  std::string adid;
  int operatorType = 0;
  IQ_JSON_FIELDS_DERIVED(Net_ViewAD, Net_RequesetCommon, adid, operatorType)
};

#pragma once
// The event id each analytics member travels as. Members without an entry (SessIdSend,
// SessIdCallback) travel as their own name; see GL_Analytics_Logic::GetAnalyticsData.

#include <map>
#include <string>

#include "sdk/EAnalyticsType.h"

struct AnalyticsEvents {
  // The id table, filled once on first use.
  static const std::map<EAnalyticsType, std::string>& stores();
};

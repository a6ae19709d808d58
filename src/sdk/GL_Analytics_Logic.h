#pragma once
// Turns analytics members into event ids and hands them to the SDK, one call per event. Nothing
// is counted, batched or kept here: the SDK records the event (on the desktop, a JSON line in the
// data folder). Without the SDK the call does nothing.
//
//   GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::ActiveGame);   // "jihuoxinxi_anjian_01"
//   GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::GetReward7, 3); // "7_qiandao_033"
//   GL_Analytics_Logic::instance().SendLogEvent("CompleteLevel" + std::to_string(dayLevel));

#include <string>

#include "core/Singleton.h"
#include "sdk/EAnalyticsType.h"

class GL_Analytics_Logic : public Singleton<GL_Analytics_Logic> {
public:
  // Sends the id of `type`.
  void SendLogEvent(EAnalyticsType type);
  // Sends the id of `type` followed by `suffix` in decimal.
  void SendLogEvent(EAnalyticsType type, int suffix);
  // Sends the id of `type` followed by `suffix`.
  void SendLogEvent(EAnalyticsType type, const std::string& suffix);
  // Sends `eventId` unchanged.
  void SendLogEvent(const std::string& eventId);

  // The id of `type`: its table entry, else the member's name.
  static std::string GetAnalyticsData(EAnalyticsType type);
};

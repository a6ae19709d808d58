/*
 * Turns an analytics member into its event id, adds an optional suffix, and funnels the enum
 * overloads into the string one, which makes the call to GL_SDK.
 */
#include "sdk/GL_Analytics_Logic.h"

#include "sdk/AnalyticsEvents.h"
#include "sdk/GL_SDK.h"

void GL_Analytics_Logic::SendLogEvent(EAnalyticsType type) { SendLogEvent(GetAnalyticsData(type)); }

// The number is appended without separator or padding: "7_qiandao_03" with 3 gives
// "7_qiandao_033".
void GL_Analytics_Logic::SendLogEvent(EAnalyticsType type, int suffix) {
  SendLogEvent(GetAnalyticsData(type) + std::to_string(suffix));
}

void GL_Analytics_Logic::SendLogEvent(EAnalyticsType type, const std::string& suffix) {
  SendLogEvent(GetAnalyticsData(type) + suffix);
}

void GL_Analytics_Logic::SendLogEvent(const std::string& eventId) {
  // The SDK's event name is never used; it travels empty.
  GL_SDK::instance().LogEvent(eventId, "");
}

std::string GL_Analytics_Logic::GetAnalyticsData(EAnalyticsType type) {
  const auto& table = AnalyticsEvents::stores();
  auto it = table.find(type);
  return it == table.end() ? to_string(type) : it->second;
}

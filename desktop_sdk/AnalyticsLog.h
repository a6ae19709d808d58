#pragma once
// The desktop's analytics back end: every logEvent becomes one JSON object on its own line of
// "analytics.jsonl" in the SDK's folder, appended and flushed at once, so earlier lines survive
// any crash and a reader can follow the file while the game runs.
//
//   {"time":1717200000123,"event":"LoginResult","name":"","device":"desk-0123..."}

#include <cstdint>
#include <string>
#include <string_view>

namespace desktop_sdk {

class AnalyticsLog {
public:
  explicit AnalyticsLog(std::string path) : _path(std::move(path)) {}
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;
  ~AnalyticsLog();

  // Appends one event line; false (logged once per failure run) when the file cannot be written.
  bool Append(std::int64_t timeMs, std::string_view eventId, std::string_view eventName, std::string_view deviceId);

  const std::string& Path() const { return _path; }

private:
  bool Open();

  std::string _path;
  int _fd = -1;
  bool _reportedFailure = false;
};

}  // namespace desktop_sdk

#pragma once
// Request counters for /metrics, in the Prometheus text format: requests by command and reply
// code, and one latency histogram. Safe to call from every request thread.

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace iq_server {

class Metrics {
public:
  // Upper bounds of the latency buckets, in seconds.
  static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                      0.05,   0.1,   0.25,   0.5,   1,    2.5};

  // One answered request: the command's name ("LoginGuest"; "none" when the path named none), the
  // code the player's client sees (the envelope code, or the HTTP status of a refusal) and the
  // time it took.
  void Record(const std::string& command, int code, double seconds);
  // The exposition text.
  std::string Text() const;

private:
  mutable std::mutex _mutex;
  std::map<std::pair<std::string, int>, std::uint64_t> _requests;
  std::array<std::uint64_t, kBuckets.size()> _bucketCounts{};
  std::uint64_t _count = 0;
  double _sum = 0;
};

}  // namespace iq_server

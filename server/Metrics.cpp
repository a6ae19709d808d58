/*
 * Keeps running totals of answered requests and prints them on demand. Record and Text take the
 * same mutex, so a printed text never shows a request counted in the buckets but not yet in the
 * sum.
 */
#include "server/Metrics.h"

#include <cstdio>

namespace iq_server {

void Metrics::Record(const std::string& command, int code, double seconds) {
  std::lock_guard<std::mutex> lock(_mutex);
  ++_requests[{command, code}];
  // Buckets are cumulative, as `le` requires: 0.003 s raises the 0.005 bucket and each larger one.
  // A request of 3 s fits none and shows only in `_count`, which Text prints as the +Inf bucket.
  for (size_t i = 0; i < kBuckets.size(); ++i)
    if (seconds <= kBuckets[i]) ++_bucketCounts[i];
  ++_count;
  _sum += seconds;
}

std::string Metrics::Text() const {
  std::lock_guard<std::mutex> lock(_mutex);
  std::string out;
  out += "# HELP iq_requests_total Game requests by command and reply code.\n";
  out += "# TYPE iq_requests_total counter\n";
  // Command names are C++ identifiers (or "none"): nothing to escape in the labels.
  for (const auto& [key, count] : _requests)
    out += "iq_requests_total{command=\"" + key.first + "\",code=\"" + std::to_string(key.second) + "\"} " +
           std::to_string(count) + "\n";
  out += "# HELP iq_request_seconds Time to answer a game request.\n";
  out += "# TYPE iq_request_seconds histogram\n";
  char line[96];
  for (size_t i = 0; i < kBuckets.size(); ++i) {
    std::snprintf(line, sizeof line, "iq_request_seconds_bucket{le=\"%g\"} %llu\n", kBuckets[i],
                  static_cast<unsigned long long>(_bucketCounts[i]));
    out += line;
  }
  out += "iq_request_seconds_bucket{le=\"+Inf\"} " + std::to_string(_count) + "\n";
  std::snprintf(line, sizeof line, "iq_request_seconds_sum %.6f\n", _sum);
  out += line;
  out += "iq_request_seconds_count " + std::to_string(_count) + "\n";
  return out;
}

}  // namespace iq_server

#pragma once
// The server's clock: unix seconds, and the day they fall on in the players' time zone (daily
// limits and counters roll over at local midnight). Tests and benchmarks set it.

#include <atomic>
#include <cstdint>
#include <string>

namespace iq_server {

class ServerClock {
public:
  // China Standard Time by default: the game's players.
  static constexpr int kDefaultUtcOffsetSeconds = 8 * 3600;

  explicit ServerClock(int utcOffsetSeconds = kDefaultUtcOffsetSeconds) : _utcOffset(utcOffsetSeconds) {}

  // Seconds since 1970 (UTC): the system clock, or the time set.
  std::int64_t Now() const;
  // Stops the clock at `seconds` (0: back to the system clock).
  void Set(std::int64_t seconds) { _fixed.store(seconds); }
  void Advance(std::int64_t seconds) { _fixed.fetch_add(seconds); }
  // The local day of `seconds` as "YYYYMMDD".
  std::string DayKey(std::int64_t seconds) const;
  int UtcOffsetSeconds() const { return _utcOffset; }

private:
  int _utcOffset;
  std::atomic<std::int64_t> _fixed{0};
};

}  // namespace iq_server

#pragma once
// One seeded stream of random numbers. The raw generator is std::mt19937, whose output is fixed
// by the C++ standard; the mapping to floats and ranges is ours rather than a standard
// distribution's, because those differ between standard libraries and a seed must replay the
// same on the desktop and on a phone.

#include <cstdint>
#include <random>

namespace platform {

class RandomStream {
public:
  // A stream started from `seed`.
  explicit RandomStream(uint32_t seed = 5489u) : _engine(seed) {}

  // Restarts the stream from `seed`.
  void Seed(uint32_t seed) { _engine.seed(seed); }
  // The next raw 32-bit value.
  uint32_t NextUInt() { return static_cast<uint32_t>(_engine()); }
  // A float in [0, 1).
  float Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }
  // A float in [a, b) (a when a == b; the order of a and b does not matter).
  float Range(float a, float b) { return a + (b - a) * Value(); }
  // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely whatever the span.
    const uint32_t limit = UINT32_MAX - (UINT32_MAX % span + 1) % span;
    uint32_t x = NextUInt();
    while (x > limit) x = NextUInt();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + x % span);
  }
  // The generator itself, for std::shuffle and the like.
  std::mt19937& Engine() { return _engine; }

private:
  std::mt19937 _engine;
};

}  // namespace platform

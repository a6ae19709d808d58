/*
 * Forwards draws to one shared stream, created on first use, and remembers the seed beside it;
 * both begin at kDefaultSeed.
 */
#include "platform/Random.h"

namespace platform {

namespace {
constexpr uint32_t kDefaultSeed = 20240601u;
uint32_t g_seed = kDefaultSeed;
}  // namespace

RandomStream& Random::Stream() {
  static RandomStream stream(kDefaultSeed);
  return stream;
}

void Random::Seed(uint32_t seed) {
  // Recorded separately because the stream cannot report its seed; reseeding through Stream()
  // leaves CurrentSeed unchanged.
  g_seed = seed;
  Stream().Seed(seed);
}

uint32_t Random::CurrentSeed() { return g_seed; }
float Random::Value() { return Stream().Value(); }
float Random::Range(float a, float b) { return Stream().Range(a, b); }
int Random::Range(int minInclusive, int maxExclusive) { return Stream().Range(minInclusive, maxExclusive); }
uint32_t Random::NextUInt() { return Stream().NextUInt(); }

}  // namespace platform

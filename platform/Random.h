#pragma once
// The game's one source of random numbers (progress steps, tips, ad draws, particle seeds).
// Seeded once from a setting or --seed, so a scripted run replays the same. Systems that need
// their own repeatable stream (a particle system) take a seed from here or an explicit one.

#include <cstdint>

#include "platform/RandomStream.h"

namespace platform {

struct Random {
  // Restarts the global stream from `seed`.
  static void Seed(uint32_t seed);
  // The seed the global stream was last started from.
  static uint32_t CurrentSeed();
  // A float in [0, 1).
  static float Value();
  // A float in [a, b).
  static float Range(float a, float b);
  // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // The next raw 32-bit value (seeds for per-system streams).
  static uint32_t NextUInt();
  // The global stream itself (std::shuffle and the like).
  static RandomStream& Stream();
};

}  // namespace platform

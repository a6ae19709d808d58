#pragma once
// How a particle system emits and moves its particles, as plain data (templates fill it).
// Distances are canvas units with y up, angles degrees counter-clockwise from +x, times seconds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/RandomStream.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Gradient.h"

namespace platform {

// A value picked evenly between min and max for each particle.
struct FloatRange {
  float min = 0;
  float max = 0;
  float Pick(RandomStream& random) const { return random.Range(min, max); }
};

// `count` particles at once, `time` seconds into each cycle of the system.
struct ParticleBurst {
  float time = 0;
  int count = 0;
};

// Where live particles are kept: relative to the emitter (they follow it when it moves), or
// on the canvas (they stay where they were emitted, leaving a trail).
enum class SimulationSpace { Local, World };

struct ParticleSettings {
  float duration = 5;       // length of one emission cycle
  bool loop = true;         // start another cycle when one ends
  bool playOnAwake = true;  // start playing when the component is first awake
  FloatRange startLifetime{1, 1};
  FloatRange startSpeed{100, 100};
  FloatRange startSize{20, 20};  // side of the particle's square
  FloatRange startRotation{0, 0};
  FloatRange rotationSpeed{0, 0};  // degrees per second
  Color startColor = Color::White();
  float direction = 90;     // centre of the emission cone (90: up)
  float spread = 0;         // full width of the cone (360: every way)
  float emitterRadius = 0;  // particles start anywhere within this circle around the pivot
  Vec2 gravity{0, 0};       // acceleration, canvas units per second squared
  float rateOverTime = 10;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  int maxParticles = 100;       // particles beyond this many are not emitted
  AnimationCurve sizeOverLife;  // size factor over 0..1 of each life; empty: 1
  Gradient colorOverLife;       // colour factor over 0..1 of each life; empty: white
  SimulationSpace space = SimulationSpace::Local;
  bool unscaledTime = false;    // simulate on real time (keeps going while the time scale is 0)
  std::optional<Rect> clipRect;  // canvas space: particles whose centre is outside are not drawn
  std::string sprite;            // sprite drawn on each quad; empty: a plain square
  std::optional<uint32_t> seed;  // fixed seed: every Play replays the same; empty: one from Random
};

}  // namespace platform

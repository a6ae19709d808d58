#pragma once
// Simple particles: emitted over time and in bursts from the node's pivot, moved by their
// speed and gravity, sized and tinted over their lives, then gone. The simulation runs in the
// animation phase of the frame; a ParticleRenderer on the same node draws it.
//
// Deterministic: every random pick comes from the system's own stream, seeded at Play from the
// settings' seed, or from the game's Random when the settings have none.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/RandomStream.h"
#include "platform/anim/ParticleSettings.h"

namespace platform {

struct Particle {
  Vec2 position;  // see SimulationSpace: offset from the emitter, or canvas position
  Vec2 velocity;
  float age = 0;
  float lifetime = 1;
  float startSize = 0;
  float rotation = 0;  // degrees
  float rotationSpeed = 0;
};

class ParticleSystem : public Copyable<ParticleSystem> {
public:
  // Settings are given here so that play-on-awake already uses them.
  explicit ParticleSystem(ParticleSettings settings = {}) : _settings(std::move(settings)) {}

  // [SECTION] Settings

  const ParticleSettings& Settings() const { return _settings; }
  // Changes apply from the next emitted particle and the next step; a new seed from the next Play.
  ParticleSettings& EditSettings() {
    ++_changes;
    return _settings;
  }
  void SetSettings(ParticleSettings settings) {
    _settings = std::move(settings);
    ++_changes;
  }

  // [SECTION] Playing

  // Starts emitting from the start of a cycle (reseeding its stream); does nothing while playing.
  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  // Removes every live particle now.
  void Clear() {
    if (!_particles.empty()) ++_changes;
    _particles.clear();
  }
  // True while emitting.
  bool IsPlaying() const { return _emitting; }
  // True while emitting or while particles live. (Hides Object::IsAlive on purpose: for the
  // component's own life use a Weak<ParticleSystem>.)
  bool IsAlive() const { return _emitting || !_particles.empty(); }
  size_t ParticleCount() const { return _particles.size(); }
  const std::vector<Particle>& Particles() const { return _particles; }
  // Seconds into the current emission cycle.
  float CycleTime() const { return _time; }
  // The emitter's pivot in canvas space, as the last layout pass placed the node.
  Vec2 EmitterOrigin() const;
  // Grows whenever what a renderer would draw may have changed: a step with live particles, an
  // emission, a clear, new settings. Unchanged while nothing lives, so an idle system costs no redraw.
  uint64_t Changes() const { return _changes; }

  // [SECTION] Engine

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Ages and moves live particles by `dt`, then emits what is due (the animation phase calls it).
  void Simulate(float dt);

private:
  void Emit(int count);
  void EmitUntil(float cycleEnd);

  ParticleSettings _settings;
  std::vector<Particle> _particles;
  RandomStream _random;
  bool _emitting = false;
  float _time = 0;         // seconds into the current cycle
  float _accumulator = 0;  // particles owed to the emission rate
  uint64_t _changes = 0;
};

}  // namespace platform

#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/anim/FrameList.h"

namespace platform {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Shortest cycle we step through; a zero duration would otherwise never advance.
constexpr float kMinDuration = 1e-3f;

FrameList<ParticleSystem>& Active() {
  static FrameList<ParticleSystem> list(FramePhase::Animation, "particles", [](ParticleSystem& p) {
    p.Simulate(p.Settings().unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
  });
  return list;
}
}  // namespace

// [SECTION] Playing

void ParticleSystem::Play() {
  if (_emitting) return;
  _random.Seed(_settings.seed ? *_settings.seed : Random::NextUInt());
  _emitting = true;
  _time = 0;
  _accumulator = 0;
}

void ParticleSystem::Stop(bool clear) {
  _emitting = false;
  if (clear) Clear();
}

Vec2 ParticleSystem::EmitterOrigin() const {
  if (!GetGameObject()) return {};
  const RectTransform& rect = Rect();
  const platform::Rect world = rect.WorldRect();
  return {world.x + rect.Pivot().x * world.width, world.y + rect.Pivot().y * world.height};
}

// [SECTION] Engine

void ParticleSystem::Awake() {
  if (_settings.playOnAwake) Play();
}

void ParticleSystem::OnEnable() { Active().Add(this); }
void ParticleSystem::OnDisable() { Active().Remove(this); }

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Anything alive moves, so the picture changes; a system with nothing alive shows nothing new.
  if (!_particles.empty()) ++_changes;
  // Live particles first, so the ones emitted below show at the emitter in this frame.
  std::erase_if(_particles, [dt](Particle& p) {
    p.age += dt;
    return p.age >= p.lifetime;
  });
  const Vec2 gravity = _settings.gravity;
  for (Particle& p : _particles) {
    p.velocity = p.velocity + gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.rotation += p.rotationSpeed * dt;
  }
  if (!_emitting) return;
  // One cycle segment at a time, so bursts of the next cycle fire when a step wraps.
  const float duration = std::max(_settings.duration, kMinDuration);
  float remaining = dt;
  while (remaining > 0 && _emitting) {
    const float step = std::min(remaining, duration - _time);
    _accumulator += _settings.rateOverTime * step;
    EmitUntil(_time + step);
    remaining -= step;
    _time += step;
    if (_time >= duration) {
      if (_settings.loop) {
        _time = 0;
      } else {
        _time = duration;
        _emitting = false;
      }
    }
  }
}

void ParticleSystem::EmitUntil(float cycleEnd) {
  // Bursts due in [_time, cycleEnd) of this cycle, then what the rate owes.
  for (const ParticleBurst& b : _settings.bursts)
    if (b.time >= _time && b.time < cycleEnd) Emit(b.count);
  const int owed = static_cast<int>(std::floor(_accumulator));
  if (owed > 0) {
    _accumulator -= static_cast<float>(owed);
    Emit(owed);
  }
}

void ParticleSystem::Emit(int count) {
  const ParticleSettings& s = _settings;
  const size_t cap = static_cast<size_t>(std::max(s.maxParticles, 0));
  const Vec2 origin = s.space == SimulationSpace::World ? EmitterOrigin() : Vec2{};
  for (int i = 0; i < count && _particles.size() < cap; ++i) {
    // Always the same picks in the same order, so a seed replays exactly.
    Particle p;
    p.lifetime = std::max(s.startLifetime.Pick(_random), 1e-4f);
    const float speed = s.startSpeed.Pick(_random);
    p.startSize = s.startSize.Pick(_random);
    p.rotation = s.startRotation.Pick(_random);
    p.rotationSpeed = s.rotationSpeed.Pick(_random);
    const float angle = (s.direction + _random.Range(-s.spread / 2, s.spread / 2)) * kDegToRad;
    const float where = _random.Range(0.0f, 360.0f) * kDegToRad;
    const float distance = s.emitterRadius * std::sqrt(_random.Value());  // even over the disc
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.position = origin + Vec2{std::cos(where) * distance, std::sin(where) * distance};
    _particles.push_back(p);
    ++_changes;
  }
}

}  // namespace platform

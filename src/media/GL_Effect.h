#pragma once
// A pooled particle effect: the particle systems of its object and children, played for a life
// from the effect table and then given back by the effect manager. A negative table life makes an
// endless, looping effect; a life of 0 takes the longest duration of the leading non-looping
// systems. An effect may follow another object's canvas position (and rotation).

#include <vector>

#include "media/GL_ObjectBase.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/anim/ParticleRenderer.h"
#include "platform/anim/ParticleSystem.h"
#include "tables/TableEffectData.h"

class GL_Effect : public platform::Copyable<GL_Effect, GL_ObjectBase> {
public:
  // The life of an effect that runs until it is removed.
  static constexpr float kEndless = -1;

  GL_Effect() = default;
  // A copy has the same life settings; it collects its own systems when the pool makes it.
  GL_Effect(const GL_Effect& o)
      : Copyable(o), _realLife(o._realLife), _life(o._life), _curColor(o._curColor), _isRotate(o._isRotate) {}

  // [SECTION] Setting up

  // Takes the row's life; a negative one makes every particle system loop.
  void Init(const TableEffectData& data);
  // Starts every particle system afresh and follows `parent` (none: stays put), also in rotation
  // when `isRotate`.
  void Play(platform::GameObject* parent, bool isRotate);
  // Sets the uniform scale of `node` and of all its descendants.
  static void SetScale(platform::GameObject* node, float scale);
  // Makes every particle system loop or not.
  void SetLoop(bool loop);
  // Whether the effect follows its parent's rotation.
  void SetFreezeRotate(bool isRotate) { _isRotate = isRotate; }
  // Tints the first particle system's renderer.
  void RefreshColor(platform::Color color);

  // [SECTION] Running

  // Follows the parent; false once the life is over (never for an endless effect).
  bool DoUpdate(float dt) override;
  // Collects the particle systems and works out the life.
  void Resource_Awake() override;
  // Sets the timer to the life and shows the effect.
  void Resource_Activate() override;
  // Stops and clears the particles, zeroes the timer and hides the effect.
  void Resource_Hide() override;

  // [SECTION] State

  float RealLife() const { return _realLife; }
  // Seconds of life, kEndless for an endless effect.
  float Life() const { return _life; }
  // Seconds left.
  float Timer() const { return _timer; }
  // Seconds since Play.
  float PlayTime() const { return playTime; }
  platform::GameObject* Parent() const { return parent.Get(); }
  bool IsRotate() const { return _isRotate; }
  platform::Color CurColor() const { return _curColor; }
  // The particle systems of the object and its children, in tree order.
  std::vector<platform::ParticleSystem*> ParticleSystems() const;

private:
  void CollectSystems();

  float _realLife = 0;
  std::vector<platform::Weak<platform::ParticleSystem>> ps;
  float playTime = 0;
  platform::Weak<platform::GameObject> parent;
  float _life = kEndless;
  float _timer = 0;
  platform::Color _curColor = platform::Color::White();
  platform::Weak<platform::ParticleRenderer> _material;
  bool _isRotate = true;
};

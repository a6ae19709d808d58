#pragma once
// A pooled effect driven by an animation clip: the Animation on its object (or a child) plays one
// clip, its particle systems play beside it, and it follows another object's canvas position.
// Its life is set in the template ("life": seconds, -1 endless, 0 or absent: the clip's length).

#include <string>
#include <vector>

#include "media/GL_ObjectBase.h"
#include "platform/Object.h"
#include "platform/anim/Animation.h"
#include "platform/anim/ParticleSystem.h"

class GL_Effect_Animator : public platform::Copyable<GL_Effect_Animator, GL_ObjectBase> {
public:
  static constexpr float kEndless = -1;

  GL_Effect_Animator() = default;
  // A copy has the same life and clip name; it finds its own animation and systems.
  GL_Effect_Animator(const GL_Effect_Animator& o)
      : Copyable(o), _life(o._life), _animationName(o._animationName) {}

  // The life in seconds (kEndless: until removed; 0: the clip's length).
  void SetLife(float life) { _life = life; }
  float Life() const { return _life; }
  // The clip to play ("" for the animation's default clip).
  void SetAnimationName(std::string name) { _animationName = std::move(name); }
  const std::string& AnimationName() const { return _animationName; }
  float Timer() const { return _timer; }
  platform::GameObject* Parent() const { return _parent.Get(); }

  // Plays the clip from its start and every particle system afresh, following `parent`.
  void Play(platform::GameObject* parent);

  // Follows the parent; false once the life is over (never for an endless effect).
  bool DoUpdate(float dt) override;
  // Finds the animation and particle systems; a life of 0 becomes the clip's length.
  void Resource_Awake() override;
  void Resource_Activate() override;
  void Resource_Hide() override;

private:
  std::vector<platform::ParticleSystem*> Systems() const;

  float _life = 0;
  std::string _animationName;
  float _timer = 0;
  platform::Weak<platform::GameObject> _parent;
  std::vector<platform::Weak<platform::ParticleSystem>> ps;
  platform::Weak<platform::Animation> _animation;
};

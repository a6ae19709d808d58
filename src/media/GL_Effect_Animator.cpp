/*
 * Runs a pooled effect built around one animation clip. Resource_Awake finds the animation and
 * particle systems and settles the life, Resource_Activate loads the timer from that life, and
 * DoUpdate counts it down until it returns false. The components are held weakly, so each use
 * looks them up again and skips those that are gone.
 */
#include "media/GL_Effect_Animator.h"

#include "media/CanvasPlacement.h"
#include "platform/GameObject.h"

using platform::GameObject;
using platform::ParticleSystem;

void GL_Effect_Animator::Play(GameObject* parent) {
  _parent = platform::Weak<GameObject>(parent);
  if (platform::Animation* animation = _animation.Get()) {
    if (_animationName.empty()) animation->Play();
    else animation->Play(_animationName);
  }
  for (ParticleSystem* system : Systems()) {
    system->Stop(true);
    system->Play();
  }
}

bool GL_Effect_Animator::DoUpdate(float dt) {
  if (GameObject* follow = _parent.Get()) CanvasPlacement::MoveTo(GetGameObject(), CanvasPlacement::PivotOf(follow));
  if (_life == kEndless) return true;
  // A life still 0 after Resource_Awake, for want of an animation or clip, ends here on the first
  // update.
  if (_timer <= 0) return false;
  _timer -= dt;
  // Exactly 0 still counts as running: a life of 1 with steps of 0.5 gives true, true, then false.
  return _timer >= 0;
}

void GL_Effect_Animator::Resource_Awake() {
  GameObject* obj = GetGameObject();
  ps.clear();
  for (ParticleSystem* system : obj->GetComponentsInChildren<ParticleSystem>(true)) ps.emplace_back(system);
  platform::Animation* animation = obj->GetComponentInChildren<platform::Animation>(true);
  _animation = platform::Weak<platform::Animation>(animation);
  // The length replaces the 0 in _life for good, so later takes from the pool, which skip
  // Resource_Awake, reuse it.
  if (_life == 0 && animation) {
    const std::string& clip = _animationName.empty() ? animation->DefaultClip() : _animationName;
    if (!clip.empty()) _life = animation->ClipLength(clip);
  }
}

void GL_Effect_Animator::Resource_Activate() {
  _timer = _life;
  GL_ObjectBase::Resource_Activate();
}

void GL_Effect_Animator::Resource_Hide() {
  _timer = 0;
  if (platform::Animation* animation = _animation.Get()) animation->Stop();
  for (ParticleSystem* system : Systems()) system->Stop(true);
  GL_ObjectBase::Resource_Hide();
}

std::vector<ParticleSystem*> GL_Effect_Animator::Systems() const {
  std::vector<ParticleSystem*> out;
  for (const auto& system : ps)
    if (ParticleSystem* s = system.Get()) out.push_back(s);
  return out;
}

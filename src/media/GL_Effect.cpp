/*
 * Runs a pooled particle effect that can follow a node and reports when its time is up. Init
 * stores the row's life, Resource_Awake turns it into _life, and Resource_Activate loads that into
 * the timer. DoUpdate then moves the effect and counts down. Init must come before Resource_Awake,
 * which reads what it stored.
 */
#include "media/GL_Effect.h"

#include <algorithm>

#include "media/CanvasPlacement.h"
#include "platform/GameObject.h"

using platform::GameObject;
using platform::ParticleSystem;

// [SECTION] Setting up

void GL_Effect::Init(const TableEffectData& data) {
  _realLife = data.Life;
  CollectSystems();
  // A negative life loops every system, so Resource_Awake stops at the first one and leaves the
  // life endless.
  if (data.Life < 0) SetLoop(true);
}

void GL_Effect::Play(GameObject* follow, bool isRotate) {
  // Held weakly: without a target, or once it is destroyed, the effect stays where it is.
  parent = platform::Weak<GameObject>(follow);
  _isRotate = isRotate;
  playTime = 0;
  for (ParticleSystem* system : ParticleSystems()) {
    // A pooled effect may still hold particles of its last play.
    system->Stop(true);
    system->Play();
  }
}

void GL_Effect::SetScale(GameObject* node, float scale) {
  if (!node) return;
  // Overwrites the scale of the node and all its descendants, so their earlier scales are lost.
  node->Rect().SetLocalScale({scale, scale, 1});
  for (size_t i = 0; i < node->ChildCount(); ++i) SetScale(node->Child(i), scale);
}

void GL_Effect::SetLoop(bool loop) {
  for (ParticleSystem* system : ParticleSystems()) system->EditSettings().loop = loop;
}

void GL_Effect::RefreshColor(platform::Color color) {
  _curColor = color;
  if (platform::ParticleRenderer* renderer = _material.Get()) renderer->SetColor(color);
}

// [SECTION] Running

bool GL_Effect::DoUpdate(float dt) {
  if (GameObject* follow = parent.Get()) {
    GameObject* self = GetGameObject();
    CanvasPlacement::MoveTo(self, CanvasPlacement::PivotOf(follow));
    if (_isRotate) CanvasPlacement::RotateTo(self, CanvasPlacement::RotationOf(follow));
  }
  playTime += dt;
  if (_life == kEndless) return true;
  // With 1 second left and steps of 0.4, the timer goes 0.6, 0.2, -0.2, and the third call returns
  // false.
  if (_timer <= 0) return false;
  _timer -= dt;
  return _timer >= 0;
}

void GL_Effect::Resource_Awake() {
  CollectSystems();
  _life = kEndless;
  if (_realLife <= 0) {
    // The leading one-shot systems decide; a looping one makes the rest irrelevant.
    for (ParticleSystem* system : ParticleSystems()) {
      if (system->Settings().loop) break;
      // One-shot systems of 1 and 3 seconds before a looping one give a life of 3.
      _life = std::max(_life, system->Settings().duration);
    }
  } else {
    _life = _realLife;
  }
  std::vector<ParticleSystem*> systems = ParticleSystems();
  _material = platform::Weak<platform::ParticleRenderer>(
      systems.empty() ? nullptr : systems.front()->GetGameObject()->GetComponent<platform::ParticleRenderer>());
}

void GL_Effect::Resource_Activate() {
  _timer = _life;
  GL_ObjectBase::Resource_Activate();
}

void GL_Effect::Resource_Hide() {
  // A hidden effect with a limited life reports itself finished if it is updated again.
  _timer = 0;
  for (ParticleSystem* system : ParticleSystems()) system->Stop(true);
  GL_ObjectBase::Resource_Hide();
}

// [SECTION] State

std::vector<ParticleSystem*> GL_Effect::ParticleSystems() const {
  // Systems destroyed since they were collected are left out, so callers need no null checks.
  std::vector<ParticleSystem*> out;
  for (const auto& system : ps)
    if (ParticleSystem* s = system.Get()) out.push_back(s);
  return out;
}

void GL_Effect::CollectSystems() {
  // Cleared first, because Init and Resource_Awake both collect and would otherwise list each
  // system twice.
  ps.clear();
  if (GameObject* obj = GetGameObject())
    for (ParticleSystem* system : obj->GetComponentsInChildren<ParticleSystem>(true))
      ps.emplace_back(system);
}

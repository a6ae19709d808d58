/*
 * Keeps the list of running effects and drives each from start to return. The Play methods go
 * through Take, which gets a copy from GL_ResourcePool, parents and places it and adds it to
 * _lifeEffectList; the caller then starts it with Play. DoUpdate advances the listed effects and
 * hands finished ones back with Resource_Destory. The list holds weak references, because an
 * effect can be destroyed together with the object it sits under.
 */
#include "media/Gl_EffectManager.h"

#include "media/CanvasPlacement.h"
#include "media/GL_ResourcePool.h"
#include "platform/ui/Canvas.h"

using platform::GameObject;
using platform::Vec2;

void Gl_EffectManager::Awake() {
  // A canvas already on the object is kept with its own sorting order.
  if (!GetGameObject()->GetComponent<platform::Canvas>())
    GetGameObject()->AddComponent<platform::Canvas>()->SetSortingOrder(kSortingOrder);
}

// [SECTION] Playing

template <class T>
T* Gl_EffectManager::Take(T* effectTemplate, GameObject* holder, Vec2 position) {
  // The overloads taking an effect ID pass on their template unchecked, so a row that cannot be
  // found ends here as null.
  if (!effectTemplate) return nullptr;
  T* effect = GL_ResourcePool::instance().TakeObject<T>(effectTemplate);
  if (!effect) return nullptr;
  GameObject* obj = effect->GetGameObject();
  if (holder && obj->Parent() != holder) obj->SetParent(holder);
  // Moved after parenting, so the position is applied under the final holder.
  CanvasPlacement::MoveTo(obj, position);
  _lifeEffectList.emplace_back(effect);
  return effect;
}

GL_Effect* Gl_EffectManager::PlayEffect(GL_Effect* effectTemplate, GameObject* parent, Vec2 position,
                                        bool isRotate) {
  GL_Effect* effect = Take(effectTemplate, GetGameObject(), position);
  if (effect) effect->Play(parent, isRotate);
  return effect;
}

GL_Effect* Gl_EffectManager::PlayEffect(GL_Effect* effectTemplate, Vec2 position, float rotation) {
  GL_Effect* effect = Take(effectTemplate, GetGameObject(), position);
  if (!effect) return nullptr;
  CanvasPlacement::RotateTo(effect->GetGameObject(), rotation);
  effect->Play(nullptr, true);
  return effect;
}

GL_Effect* Gl_EffectManager::PlayEffectP(GL_Effect* effectTemplate, GameObject* parent, Vec2 position) {
  // With a parent the effect becomes its child and shares its fate; PlayEffect keeps its copy
  // under the manager and only follows the parent.
  GL_Effect* effect = Take(effectTemplate, parent ? parent : GetGameObject(), position);
  if (effect) effect->Play(parent, true);
  return effect;
}

GL_Effect_Animator* Gl_EffectManager::PlayEffectAnimator(GL_Effect_Animator* effectTemplate, GameObject* parent,
                                                         Vec2 position) {
  GL_Effect_Animator* effect = Take(effectTemplate, GetGameObject(), position);
  if (!effect) return nullptr;
  // Replaces whatever scale the copy came with, since a pooled one may have been used before.
  effect->GetGameObject()->Rect().SetLocalScale({1, 1, 1});
  effect->Play(parent);
  return effect;
}

GL_Effect* Gl_EffectManager::PlayEffect(int effectID, GameObject* parent, Vec2 position, bool isRotate) {
  return PlayEffect(GetEffectTemplate(effectID), parent, position, isRotate);
}

GL_Effect* Gl_EffectManager::PlayEffect(int effectID, Vec2 position, float rotation) {
  return PlayEffect(GetEffectTemplate(effectID), position, rotation);
}

GL_Effect* Gl_EffectManager::PlayEffectP(int effectID, GameObject* parent, Vec2 position) {
  return PlayEffectP(GetEffectTemplate(effectID), parent, position);
}

GL_Effect* Gl_EffectManager::GetEffectTemplate(int tableID) {
  return GL_ResourcePool::instance().TakeObject<GL_Effect>(tableID, EResourceType::Effect);
}

// [SECTION] Running

void Gl_EffectManager::DoUpdate(float dt) {
  // Newest first, so an effect given back here never shifts one still to be visited.
  for (size_t i = _lifeEffectList.size(); i-- > 0;) {
    GL_ObjectBase* effect = _lifeEffectList[i].Get();
    if (!effect) {
      // Destroyed with the object it was placed under.
      _lifeEffectList.erase(_lifeEffectList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // True means the effect is still running; false sends it back to the pool and out of the list.
    if (effect->DoUpdate(dt)) continue;
    effect->Resource_Destory();
    _lifeEffectList.erase(_lifeEffectList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void Gl_EffectManager::RemoveEffect(GL_ObjectBase* effect) {
  if (!effect) return;
  effect->Resource_Destory();
  // The entry has to go as well, or DoUpdate would keep advancing an object that is waiting in the
  // pool.
  std::erase_if(_lifeEffectList, [effect](const platform::Weak<GL_ObjectBase>& e) { return e.Get() == effect; });
}

void Gl_EffectManager::RemoveAllEffect() {
  while (!_lifeEffectList.empty()) {
    GL_ObjectBase* effect = _lifeEffectList.back().Get();
    // Removed before the null check, so the loop also gets past entries whose object is already
    // destroyed.
    _lifeEffectList.pop_back();
    if (effect) effect->Resource_Destory();
  }
}

std::vector<GL_ObjectBase*> Gl_EffectManager::LifeEffects() const {
  std::vector<GL_ObjectBase*> out;
  for (const auto& e : _lifeEffectList)
    if (GL_ObjectBase* effect = e.Get()) out.push_back(effect);
  return out;
}

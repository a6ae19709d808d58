#pragma once
// Runs particle effects: takes copies of effect templates from the pool, places and starts them,
// advances them once a frame (the game root calls DoUpdate outside loading) and gives them back
// when their life is over or when the level is cleared. Positions are canvas positions (the
// 720 x 1280 reference canvas, y up); the manager's object is a canvas drawn above the forms.
//
//   Gl_EffectManager::instance().PlayEffect(1, coinIcon, CanvasPlacement::PivotOf(coinIcon));

#include <vector>

#include "core/PersistentSingleton.h"
#include "media/GL_Effect.h"
#include "media/GL_Effect_Animator.h"
#include "platform/Math.h"

class Gl_EffectManager : public PersistentSingleton<Gl_EffectManager> {
public:
  // Effects draw above the forms.
  static constexpr int kSortingOrder = 900;

  // [SECTION] Playing (each returns the running effect, or null for a null template)

  // Under the manager at `position`, following `parent`, in rotation too when `isRotate`.
  GL_Effect* PlayEffect(GL_Effect* effectTemplate, platform::GameObject* parent, platform::Vec2 position,
                        bool isRotate);
  // Under the manager at `position` turned by `rotation` degrees, following nothing.
  GL_Effect* PlayEffect(GL_Effect* effectTemplate, platform::Vec2 position, float rotation);
  // Under `parent` at `position`, following it in position and rotation.
  GL_Effect* PlayEffectP(GL_Effect* effectTemplate, platform::GameObject* parent, platform::Vec2 position);
  // Under the manager at `position` at scale one, following `parent`.
  GL_Effect_Animator* PlayEffectAnimator(GL_Effect_Animator* effectTemplate, platform::GameObject* parent,
                                         platform::Vec2 position);
  // The same with the effect table's row `effectID` as the template.
  GL_Effect* PlayEffect(int effectID, platform::GameObject* parent, platform::Vec2 position, bool isRotate = true);
  GL_Effect* PlayEffect(int effectID, platform::Vec2 position, float rotation);
  GL_Effect* PlayEffectP(int effectID, platform::GameObject* parent, platform::Vec2 position);
  // The pool's effect template for row `tableID`; null when the row or its template is missing.
  GL_Effect* GetEffectTemplate(int tableID);

  // [SECTION] Running

  // Advances the running effects, newest first; those whose life is over go back to the pool.
  void DoUpdate(float dt);
  // Gives `effect` back and stops running it; null does nothing.
  void RemoveEffect(GL_ObjectBase* effect);
  // Gives back every running effect, newest first.
  void RemoveAllEffect();
  // The running effects in start order (destroyed ones not counted).
  std::vector<GL_ObjectBase*> LifeEffects() const;

  // Makes the manager's object a canvas, so its effects are drawn.
  void Awake() override;

private:
  // A copy of `effectTemplate` from the pool under `holder` at `position`; null for a null template.
  template <class T>
  T* Take(T* effectTemplate, platform::GameObject* holder, platform::Vec2 position);

  std::vector<platform::Weak<GL_ObjectBase>> _lifeEffectList;
};

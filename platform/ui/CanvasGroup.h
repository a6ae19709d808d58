#pragma once
// Fades and locks a whole subtree: alpha multiplies down through nested groups, a group that does
// not block raycasts lets pointers pass through everything under it, and a group that is not
// interactable makes the controls under it ignore input. A group that ignores parent groups
// starts the chain afresh. Disabled groups have no effect.

#include "platform/Component.h"

namespace platform {

class GameObject;

class CanvasGroup : public Copyable<CanvasGroup> {
public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float a) { _alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

  // The alpha `node` is drawn with: the product of the groups on it and above it.
  static float EffectiveAlpha(const GameObject* node);
  // False when a group on `node` or above it lets raycasts through.
  static bool RaycastsBlockedAt(const GameObject* node);
  // False when a group on `node` or above it is not interactable (controls use this).
  static bool IsInteractable(const GameObject* node);

private:
  float _alpha = 1;
  bool _blocksRaycasts = true;
  bool _interactable = true;
  bool _ignoreParentGroups = false;
};

}  // namespace platform

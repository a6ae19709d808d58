/*
 * Combines the canvas groups on a node and its ancestors into one alpha, raycast or interactable
 * answer. Each query folds over the same upward walk, starting from the value that a node without
 * groups gets.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/GameObject.h"

namespace platform {

namespace {
// Calls fn(group) for each enabled group from `node` up, stopping after one that ignores parents.
template <class Fn>
void WalkGroups(const GameObject* node, Fn&& fn) {
  for (const GameObject* g = node; g; g = g->Parent()) {
    bool stop = false;
    for (auto& c : g->Components()) {
      auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (!group || !group->Enabled() || group->IsDestroyRequested()) continue;
      fn(*group);
      stop = stop || group->IgnoreParentGroups();
    }
    // Checked after the whole object is walked, so its other groups still count.
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* node) {
  float a = 1;
  // Alpha 0.5 on the node under a parent's 0.5 gives 0.25.
  WalkGroups(node, [&](const CanvasGroup& g) { a *= g.Alpha(); });
  return a;
}

bool CanvasGroup::RaycastsBlockedAt(const GameObject* node) {
  bool blocks = true;
  WalkGroups(node, [&](const CanvasGroup& g) { blocks = blocks && g.BlocksRaycasts(); });
  return blocks;
}

bool CanvasGroup::IsInteractable(const GameObject* node) {
  bool on = true;
  WalkGroups(node, [&](const CanvasGroup& g) { on = on && g.Interactable(); });
  return on;
}

}  // namespace platform

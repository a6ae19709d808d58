/*
 * Resizes a node along each constrained axis to its measured minimum or preferred size.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/UILayout.h"

namespace platform {

void ContentSizeFitter::ApplyLayout() {
  GameObject* node = GetGameObject();
  const FitMode modes[2] = {_horizontal, _vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] == FitMode::Unconstrained) continue;
    LayoutSize s = LayoutUtility::Get(node, axis);
    LayoutUtility::SetSizeWithCurrentAnchors(node, axis, modes[axis] == FitMode::MinSize ? s.min : s.preferred);
    // Resolves the subtree at the new width before the height is measured, since height can depend
    // on width.
    if (axis == 0) UILayout::ResolveSubtree(node);
  }
}

}  // namespace platform

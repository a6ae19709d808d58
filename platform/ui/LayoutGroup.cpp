/*
 * Turns the group's padding and alignment into the start position of its block of children.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/GameObject.h"

namespace platform {

std::vector<GameObject*> LayoutGroup::Children() const { return LayoutUtility::LayoutChildren(GetGameObject()); }

float LayoutGroup::AlignmentOnAxis(int axis) const {
  // Value 5 gives 5 % 3 = 2, so 1 on x, and 5 / 3 = 1, so 0.5 on y.
  const int a = static_cast<int>(_alignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float required) const {
  const float surplus = OwnSize(axis) - (required + PaddingTotal(axis));
  return PaddingStart(axis) + surplus * AlignmentOnAxis(axis);
}

float LayoutGroup::OwnSize(int axis) const { return LayoutUtility::CurrentSize(GetGameObject(), axis); }

}  // namespace platform

/*
 * Lines children up along one axis and aligns them across the other. CalcSize sums the child sizes
 * along the line and takes the largest across it; SetChildrenAlongAxis uses those totals to spread
 * or shrink the children along the line. Both take their numbers from ChildSizes, so measuring and
 * placing agree.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/UILayout.h"

namespace platform {

// A child whose size is not controlled reports its current size as both minimum and preferred, so
// shrinking leaves its slot alone. Force-expand raises flexible to at least 1, which earns it a
// share of the free room.
LayoutSize HorizontalOrVerticalLayoutGroup::ChildSizes(const GameObject* child, int axis) const {
  LayoutSize s;
  if (Controls(axis)) {
    s = LayoutUtility::Get(child, axis);
  } else {
    s.min = s.preferred = LayoutUtility::CurrentSize(child, axis);
  }
  if (Expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

LayoutSize HorizontalOrVerticalLayoutGroup::CalcSize(int axis) const {
  const float padding = PaddingTotal(axis);
  LayoutSize total{padding, padding, 0};
  // True on the axis the children do not line up on: axis 0 of a column, axis 1 of a row.
  const bool across = _vertical != (axis == 1);
  const auto children = Children();
  for (GameObject* child : children) {
    LayoutSize s = ChildSizes(child, axis);
    if (across) {
      total.min = std::max(total.min, s.min + padding);
      total.preferred = std::max(total.preferred, s.preferred + padding);
      total.flexible = std::max(total.flexible, s.flexible);
    } else {
      total.min += s.min + _spacing;
      total.preferred += s.preferred + _spacing;
      total.flexible += s.flexible;
    }
  }
  if (!across && !children.empty()) {
    // The loop added a gap after each child, but none follows the last.
    total.min -= _spacing;
    total.preferred -= _spacing;
  }
  total.preferred = std::max(total.preferred, total.min);
  return total;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(const std::vector<GameObject*>& children, int axis) {
  const float size = OwnSize(axis);
  const bool control = Controls(axis);
  const float alignment = AlignmentOnAxis(axis);
  const bool across = _vertical != (axis == 1);
  if (across) {
    const float inner = size - PaddingTotal(axis);
    for (GameObject* child : children) {
      LayoutSize s = ChildSizes(child, axis);
      float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      float start = StartOffset(axis, required);
      if (control) {
        LayoutUtility::SetChildAlongAxis(child, axis, start, required);
      } else {
        float own = LayoutUtility::CurrentSize(child, axis);
        // Keeps the child's size and shifts it inside its slot: 40 wide in a slot of 100 at
        // alignment 0.5 moves by 30.
        LayoutUtility::SetChildAlongAxis(child, axis, start + (required - own) * alignment);
      }
    }
    return;
  }
  const LayoutSize total = CalcSize(axis);
  float pos = PaddingStart(axis);
  float flexibleShare = 0;
  const float surplus = size - total.preferred;
  // Free room goes to flexible children by weight: size 300, preferred 240 and two children of
  // weight 1 give each 30 more. With no weights the whole block is aligned instead.
  if (surplus > 0) {
    if (total.flexible == 0) pos = StartOffset(axis, total.preferred - PaddingTotal(axis));
    else flexibleShare = surplus / total.flexible;
  }
  // Too little room: every child shrinks from its preferred towards its minimum size alike.
  float minToPreferred = 1;
  // A size of 150 between minimum 100 and preferred 200 gives 0.5, halfway for each child. The
  // test avoids dividing by zero when both totals are equal.
  if (total.min != total.preferred) minToPreferred = Clamp01((size - total.min) / (total.preferred - total.min));
  for (GameObject* child : children) {
    LayoutSize s = ChildSizes(child, axis);
    float childSize = Lerp(s.min, s.preferred, minToPreferred) + s.flexible * flexibleShare;
    if (control) {
      LayoutUtility::SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      float own = LayoutUtility::CurrentSize(child, axis);
      LayoutUtility::SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
    }
    pos += childSize + _spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
  const auto children = Children();
  if (children.empty()) return;
  SetChildrenAlongAxis(children, 0);
  // Widths first, so wrapped texts know their width when asked for their height.
  UILayout::ResolveSubtree(GetGameObject());
  SetChildrenAlongAxis(children, 1);
}

}  // namespace platform

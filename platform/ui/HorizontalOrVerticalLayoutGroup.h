#pragma once
// Children in a row (horizontal) or a column (vertical), `spacing` apart, inside the padding.
// Along the row a child keeps its own size, or, when the group controls that size, gets its
// preferred size (shrunk towards its minimum when the row is too short); with force-expand the
// free space is shared out equally (as the child's size when controlled, else as room around
// it). Across the row a controlled child fills the row, else keeps its size and is aligned.
// A block of children that does not fill the node sits where the child alignment says.

#include "platform/ui/LayoutGroup.h"

namespace platform {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
  float Spacing() const { return _spacing; }
  void SetSpacing(float s) { _spacing = s; }
  bool ChildControlWidth() const { return _controlWidth; }
  void SetChildControlWidth(bool on) { _controlWidth = on; }
  bool ChildControlHeight() const { return _controlHeight; }
  void SetChildControlHeight(bool on) { _controlHeight = on; }
  bool ChildForceExpandWidth() const { return _expandWidth; }
  void SetChildForceExpandWidth(bool on) { _expandWidth = on; }
  bool ChildForceExpandHeight() const { return _expandHeight; }
  void SetChildForceExpandHeight(bool on) { _expandHeight = on; }

  LayoutSize CalcSize(int axis) const override;
  void ApplyLayout() override;

protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
  bool Controls(int axis) const { return axis == 0 ? _controlWidth : _controlHeight; }
  bool Expands(int axis) const { return axis == 0 ? _expandWidth : _expandHeight; }
  LayoutSize ChildSizes(const GameObject* child, int axis) const;
  void SetChildrenAlongAxis(const std::vector<GameObject*>& children, int axis);

  bool _vertical;
  float _spacing = 0;
  bool _controlWidth = false;
  bool _controlHeight = false;
  bool _expandWidth = true;
  bool _expandHeight = true;
};

}  // namespace platform

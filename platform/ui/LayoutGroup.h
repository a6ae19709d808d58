#pragma once
// The base of the layout groups: padding, where the block of children sits when they do not
// fill the node (the child alignment, as a text anchors its lines), and the size the group wants
// for its children along each axis. Groups place their active children in child order, anchored
// to the node's top-left.

#include <vector>

#include "platform/text/TextStyle.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/LayoutUtility.h"

namespace platform {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public LayoutController {
public:
  const RectOffset& Padding() const { return _padding; }
  void SetPadding(RectOffset p) { _padding = p; }
  TextAnchor ChildAlignment() const { return _alignment; }
  void SetChildAlignment(TextAnchor a) { _alignment = a; }

  // The minimum, preferred and flexible size of the group along `axis`, from its children.
  virtual LayoutSize CalcSize(int axis) const = 0;

protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& o) : LayoutController(o), _padding(o._padding), _alignment(o._alignment) {}
  int Stage() const override { return 1; }

  std::vector<GameObject*> Children() const;
  // 0, 0.5 or 1: how far the block shifts into the free space along `axis` (y counts downwards).
  float AlignmentOnAxis(int axis) const;
  // Where a block of `required` units (padding excluded) starts along `axis`, from the top-left.
  float StartOffset(int axis, float required) const;
  float OwnSize(int axis) const;
  float PaddingStart(int axis) const { return axis == 0 ? _padding.left : _padding.top; }
  float PaddingTotal(int axis) const { return axis == 0 ? _padding.Horizontal() : _padding.Vertical(); }

private:
  RectOffset _padding;
  TextAnchor _alignment = TextAnchor::UpperLeft;
};

}  // namespace platform

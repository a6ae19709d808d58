#pragma once
// Clips everything under its node to the node's rectangle (its axis-aligned bounds when rotated),
// for drawing and for raycasts. Nested masks intersect. The node's own graphics are not clipped.

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class RectMask2D : public Copyable<RectMask2D> {
public:
  // Insets of the clip inside the node's rectangle (left, bottom, right, top), canvas units.
  struct Padding {
    float left = 0, bottom = 0, right = 0, top = 0;
  };
  Padding GetPadding() const { return _padding; }
  void SetPadding(Padding p) { _padding = p; }
  // The clip this mask applies, in canvas space, from its node's last resolved rectangle.
  platform::Rect CanvasClip(platform::Rect worldRect) const {
    return {worldRect.x + _padding.left, worldRect.y + _padding.bottom,
            worldRect.width - _padding.left - _padding.right, worldRect.height - _padding.bottom - _padding.top};
  }

private:
  Padding _padding;
};

}  // namespace platform

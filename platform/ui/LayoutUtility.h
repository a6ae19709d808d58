#pragma once
// What layout asks of a node: its minimum, preferred and flexible size along an axis (0 = x,
// 1 = y). A layout group on the node answers for its children; otherwise the node's graphics
// answer with their preferred size (a text's size, a sprite's native size) and a minimum and
// flexibility of zero. With several answers on one node the largest counts.

#include <vector>

#include "platform/Math.h"

namespace platform {

class GameObject;

struct LayoutSize {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
};

class LayoutUtility {
public:
  // The sizes of `node` along `axis`.
  static LayoutSize Get(const GameObject* node, int axis);
  // The children a group lays out: the active ones, in order.
  static std::vector<GameObject*> LayoutChildren(const GameObject* node);
  // The node's resolved size along `axis`.
  static float CurrentSize(const GameObject* node, int axis);
  // Gives the node `size` along `axis` whatever its anchors (stretched anchors keep stretching).
  static void SetSizeWithCurrentAnchors(GameObject* node, int axis, float size);
  // Puts `child` at `pos` from its parent's top-left edge along `axis` (x right, y down), anchored
  // there, with `size` (or its current size when size < 0).
  static void SetChildAlongAxis(GameObject* child, int axis, float pos, float size = -1);
};

}  // namespace platform

#pragma once
// Which UI elements lie under a point. Hits are ordered topmost first: the canvas with the
// highest sorting order, then the element drawn last. Only enabled graphics that are raycast
// targets count; subtrees under a canvas group that lets rays through, inactive subtrees and
// points outside a RectMask2D's clip are skipped. Rotated and scaled nodes are tested exactly.
//
//   for (auto& hit : UIRaycaster::RaycastAll(point)) { ... hit.gameObject ... }
//   GameObject* top = UIRaycaster::TopmostAt(point);

#include <vector>

#include "platform/Math.h"

namespace platform {

class GameObject;
class Graphic;

struct UIRaycastHit {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  int sortingOrder = 0;  // of the canvas the element draws in
  int drawIndex = 0;     // position in the frame's draw order (higher is drawn later)
  Vec2 localPosition{};  // the point in the node's local space (origin at its pivot)
};

class UIRaycaster {
public:
  // Every element under `canvasPoint` (canvas space), topmost first, from the last resolved layout.
  static std::vector<UIRaycastHit> RaycastAll(Vec2 canvasPoint);
  // The topmost element's object under the point, or null.
  static GameObject* TopmostAt(Vec2 canvasPoint);
  // True when `node` or one of its descendants is among the hits under the point.
  static bool IsUnder(Vec2 canvasPoint, const GameObject* node);
};

}  // namespace platform

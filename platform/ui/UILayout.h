#pragma once
// Resolves RectTransforms into rectangles, once a frame in the Layout phase: each node's
// rectangle from its anchors, pivot, anchored position and size delta against its parent's
// rectangle, and its transform to canvas space from its position, rotation and scale. A root
// canvas (or any scene root) resolves against the screen's canvas rectangle. Inactive subtrees
// are resolved too, so a node shown later has a meaningful rectangle at once.

#include "platform/Math.h"
#include "platform/render/Transform2D.h"

namespace platform {

class GameObject;
class RectTransform;

struct ResolvedRect {
  Rect local;             // relative to the node's pivot, in its own (unscaled) units
  Transform2D toCanvas;   // local space -> canvas space
  Rect World() const { return toCanvas.Bounds(local); }
};

class UILayout {
public:
  // A child's rectangle inside a parent whose rectangle is `parentLocal` in its own space.
  static ResolvedRect ResolveChild(const RectTransform& rt, Rect parentLocal, const Transform2D& parentToCanvas);
  // A root canvas: the whole canvas, whatever its anchors say.
  static ResolvedRect ResolveRootCanvas(const RectTransform& rt, Vec2 canvasSize);
  // Resolves every loaded scene against a canvas of `canvasSize` (the screen's by default).
  static void ResolveAll(Vec2 canvasSize);
  static void ResolveAll();
  // Resolves `node` and its subtree again from its parent's last resolved rectangle (layout
  // groups call this after moving children in the Layout phase).
  static void ResolveSubtree(GameObject* node);
  // The transform of `node`'s local space to canvas space, from the last resolved rectangles.
  static Transform2D LocalToCanvas(const GameObject* node);
  // True when `node` has a Canvas and no ancestor has one.
  static bool IsRootCanvasNode(const GameObject* node);
};

}  // namespace platform

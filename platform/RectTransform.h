#pragma once
// Placement of a node inside its parent's rectangle, as the UI writes it: anchors (fractions of
// the parent's rectangle), a pivot (fraction of the own rectangle), the anchored position (pivot
// offset from the anchor reference point) and the size delta (own size minus the anchors' span).
// Layout resolves these into rectangles each frame; this class only holds and edits the data.

#include <cstdint>

#include "platform/Math.h"

namespace platform {

class RectTransform {
public:
  Vec2 AnchorMin() const { return _anchorMin; }
  Vec2 AnchorMax() const { return _anchorMax; }
  Vec2 Pivot() const { return _pivot; }
  Vec2 AnchoredPosition() const { return _anchoredPosition; }
  Vec2 SizeDelta() const { return _sizeDelta; }
  Vec3 LocalScale() const { return _localScale; }
  // Rotation about the screen normal, in degrees, counter-clockwise.
  float LocalRotation() const { return _localRotation; }

  void SetAnchorMin(Vec2 v) { _anchorMin = v; Touch(); }
  void SetAnchorMax(Vec2 v) { _anchorMax = v; Touch(); }
  void SetAnchors(Vec2 min, Vec2 max) { _anchorMin = min; _anchorMax = max; Touch(); }
  void SetPivot(Vec2 v) { _pivot = v; Touch(); }
  void SetAnchoredPosition(Vec2 v) { _anchoredPosition = v; Touch(); }
  void SetSizeDelta(Vec2 v) { _sizeDelta = v; Touch(); }
  void SetLocalScale(Vec3 v) { _localScale = v; Touch(); }
  void SetLocalRotation(float degrees) { _localRotation = degrees; Touch(); }

  // Stretches to fill the parent, inset by the given margins (left, bottom) and (right, top).
  void SetStretch(Vec2 offsetMin = {}, Vec2 offsetMax = {}) {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _pivot = {0.5f, 0.5f};
    _anchoredPosition = {(offsetMin.x + offsetMax.x) / 2, (offsetMin.y + offsetMax.y) / 2};
    _sizeDelta = {offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y};
    Touch();
  }

  // The node's rectangle relative to its pivot, as the last layout pass resolved it.
  Rect LocalRect() const { return _rect; }
  // The rectangle in canvas (reference-resolution) space, as the last layout pass resolved it.
  Rect WorldRect() const { return _worldRect; }
  // Written by the layout pass.
  void SetResolved(Rect local, Rect world) {
    _rect = local;
    _worldRect = world;
  }

  // Grows on every edit, so layout can tell whether anything changed.
  uint64_t Version() const { return _version; }

private:
  void Touch() { ++_version; }

  Vec2 _anchorMin{0.5f, 0.5f};
  Vec2 _anchorMax{0.5f, 0.5f};
  Vec2 _pivot{0.5f, 0.5f};
  Vec2 _anchoredPosition{};
  Vec2 _sizeDelta{100, 100};
  Vec3 _localScale{1, 1, 1};
  float _localRotation = 0;
  Rect _rect{};
  Rect _worldRect{};
  uint64_t _version = 0;
};

}  // namespace platform

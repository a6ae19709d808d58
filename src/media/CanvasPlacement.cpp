#include "media/CanvasPlacement.h"

#include <cmath>
#include <numbers>

#include "platform/render/Screen.h"
#include "platform/ui/UILayout.h"

using platform::GameObject;
using platform::Transform2D;
using platform::UILayout;
using platform::Vec2;

namespace {
float RotationOfTransform(const Transform2D& t) {
  return std::atan2(t.b, t.a) * 180.0f / std::numbers::pi_v<float>;
}
}  // namespace

Vec2 CanvasPlacement::PivotOf(const GameObject* node) {
  // A node's local space has its pivot at the origin.
  return node ? UILayout::LocalToCanvas(node).Apply({0, 0}) : Vec2{};
}

float CanvasPlacement::RotationOf(const GameObject* node) {
  return node ? RotationOfTransform(UILayout::LocalToCanvas(node)) : 0.0f;
}

void CanvasPlacement::MoveTo(GameObject* node, Vec2 canvasPoint) {
  if (!node) return;
  const GameObject* parent = node->Parent();
  Vec2 local = canvasPoint;
  platform::Rect parentRect{0, 0, 0, 0};
  if (parent) {
    auto toParent = UILayout::LocalToCanvas(parent).Inverse();
    if (!toParent) return;
    local = toParent->Apply(canvasPoint);
    parentRect = parent->Rect().LocalRect();
  } else {
    // A scene root is laid out against the whole canvas.
    Vec2 canvas = platform::Screen::CanvasSize();
    parentRect = {0, 0, canvas.x, canvas.y};
  }
  // The reverse of layout: the pivot sits at the anchors' reference point plus the anchored position.
  platform::RectTransform& rt = node->Rect();
  Vec2 amin = rt.AnchorMin(), amax = rt.AnchorMax(), pivot = rt.Pivot();
  Vec2 ref{parentRect.x + platform::Lerp(amin.x, amax.x, pivot.x) * parentRect.width,
           parentRect.y + platform::Lerp(amin.y, amax.y, pivot.y) * parentRect.height};
  rt.SetAnchoredPosition(local - ref);
}

void CanvasPlacement::RotateTo(GameObject* node, float degrees) {
  if (!node) return;
  float parentRotation = node->Parent() ? RotationOf(node->Parent()) : 0.0f;
  node->Rect().SetLocalRotation(degrees - parentRotation);
}

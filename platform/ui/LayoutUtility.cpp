/*
 * Measures nodes for layout and writes sizes and positions back into their rect transforms. The
 * two setters compare within a small tolerance first, so a layout that has settled writes nothing.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"

namespace platform {

namespace {
float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }
}  // namespace

LayoutSize LayoutUtility::Get(const GameObject* node, int axis) {
  LayoutSize out;
  if (!node) return out;
  // Each figure takes its own maximum, so min and preferred may come from different components.
  // Disabled ones and those being destroyed do not count.
  for (auto& c : node->Components()) {
    if (c->IsDestroyRequested() || !c->Enabled()) continue;
    if (auto* group = dynamic_cast<const LayoutGroup*>(c.get())) {
      LayoutSize s = group->CalcSize(axis);
      out.min = std::max(out.min, s.min);
      out.preferred = std::max(out.preferred, s.preferred);
      out.flexible = std::max(out.flexible, s.flexible);
    } else if (auto* graphic = dynamic_cast<const Graphic*>(c.get())) {
      out.preferred = std::max(out.preferred, Axis(graphic->PreferredSize(), axis));
    }
  }
  // A preferred size below the minimum is raised to it.
  out.preferred = std::max(out.preferred, out.min);
  return out;
}

std::vector<GameObject*> LayoutUtility::LayoutChildren(const GameObject* node) {
  std::vector<GameObject*> out;
  for (size_t i = 0; i < node->ChildCount(); ++i) {
    GameObject* ch = node->Child(i);
    // Only the child's own active flag is tested, so an inactive ancestor does not empty the list.
    if (ch->ActiveSelf() && !ch->IsDestroyRequested()) out.push_back(ch);
  }
  return out;
}

float LayoutUtility::CurrentSize(const GameObject* node, int axis) {
  Rect r = node->Rect().LocalRect();
  return axis == 0 ? r.width : r.height;
}

void LayoutUtility::SetSizeWithCurrentAnchors(GameObject* node, int axis, float size) {
  RectTransform& rt = node->Rect();
  const GameObject* parent = node->Parent();
  Vec2 parentSize = parent ? Vec2{parent->Rect().LocalRect().width, parent->Rect().LocalRect().height}
                           : Screen::CanvasSize();
  // The anchors already span part of the parent and the size delta adds the rest: with a parent
  // 200 wide, anchors 0 and 1 and size 150, the delta becomes -50. A root node measures against
  // the canvas.
  float span = (Axis(rt.AnchorMax(), axis) - Axis(rt.AnchorMin(), axis)) * Axis(parentSize, axis);
  Vec2 delta = rt.SizeDelta();
  if (Near(Axis(delta, axis), size - span)) return;
  SetAxis(delta, axis, size - span);
  rt.SetSizeDelta(delta);
}

void LayoutUtility::SetChildAlongAxis(GameObject* child, int axis, float pos, float size) {
  RectTransform& rt = child->Rect();
  if (size < 0) size = CurrentSize(child, axis);
  // Anchored to the parent's left (x) or top (y) edge on this axis only.
  const float edge = axis == 0 ? 0.0f : 1.0f;
  Vec2 amin = rt.AnchorMin(), amax = rt.AnchorMax();
  if (!Near(Axis(amin, axis), edge) || !Near(Axis(amax, axis), edge)) {
    SetAxis(amin, axis, edge);
    SetAxis(amax, axis, edge);
    rt.SetAnchors(amin, amax);
  }
  // Both anchors now meet at one edge, so the size delta is the size itself.
  Vec2 delta = rt.SizeDelta();
  if (!Near(Axis(delta, axis), size)) {
    SetAxis(delta, axis, size);
    rt.SetSizeDelta(delta);
  }
  const float pivot = Axis(rt.Pivot(), axis);
  // The anchored position places the pivot, and y grows upwards while pos counts down. With pos
  // 10, size 40 and pivot 0.5, x becomes 30 and y becomes -30.
  const float at = axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot);
  Vec2 p = rt.AnchoredPosition();
  if (!Near(Axis(p, axis), at)) {
    SetAxis(p, axis, at);
    rt.SetAnchoredPosition(p);
  }
}

}  // namespace platform

/*
 * Finds the graphics under a canvas point. RaycastAll rebuilds a draw list for raycasting and
 * tests it from the last drawn item back, so hits come out topmost first; TopmostAt and IsUnder
 * both build on that order or set of hits.
 */
#include "platform/ui/UIRaycaster.h"

#include "platform/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIDrawList.h"

namespace platform {

std::vector<UIRaycastHit> UIRaycaster::RaycastAll(Vec2 canvasPoint) {
  static UIDrawList list;  // reused so a raycast a frame allocates nothing once warmed up
  list.Build(Screen::CanvasSize(), UIWalkPurpose::Raycast);
  std::vector<UIRaycastHit> hits;
  const auto& items = list.Items();
  for (size_t i = items.size(); i-- > 0;) {
    const UIDrawItem& item = items[i];
    // The graphic is never null here, because Build was not asked for plain nodes.
    if (!item.graphic->RaycastTarget()) continue;
    if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0 || !item.clip.Contains(canvasPoint))) continue;
    // A transform that can't be inverted, such as one with scale 0, covers no area to hit.
    auto inverse = item.toCanvas.Inverse();
    if (!inverse) continue;
    Vec2 local = inverse->Apply(canvasPoint);
    if (!item.local.Contains(local) || !item.graphic->HitTest(canvasPoint)) continue;
    hits.push_back({item.node, item.graphic, item.sortingOrder, static_cast<int>(i), local});
  }
  return hits;
}

GameObject* UIRaycaster::TopmostAt(Vec2 canvasPoint) {
  auto hits = RaycastAll(canvasPoint);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

bool UIRaycaster::IsUnder(Vec2 canvasPoint, const GameObject* node) {
  for (auto& hit : RaycastAll(canvasPoint))
    for (const GameObject* g = hit.gameObject; g; g = g->Parent())
      if (g == node) return true;
  return false;
}

}  // namespace platform

/*
 * Works out where each RectTransform lies, as a rectangle around its pivot plus a transform to
 * canvas space. ResolveAll and ResolveSubtree go down the tree through ResolveTree, which stores
 * each node's result and passes it on to the children. ResolveChild and ResolveRootCanvas do the
 * arithmetic and store nothing. LocalToCanvas climbs the other way and reads the parents' stored
 * rectangles, so those must be resolved first.
 */
#include "platform/ui/UILayout.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

// Only the outermost canvas on a path takes the whole canvas size; a nested one is laid out like
// any child, which is what insideCanvas tells apart.
void ResolveTree(GameObject* node, Rect parentLocal, const Transform2D& parentToCanvas, bool insideCanvas,
                 Vec2 canvasSize) {
  bool hasCanvas = node->GetComponent<Canvas>() != nullptr;
  ResolvedRect r = hasCanvas && !insideCanvas ? UILayout::ResolveRootCanvas(node->Rect(), canvasSize)
                                              : UILayout::ResolveChild(node->Rect(), parentLocal, parentToCanvas);
  node->Rect().SetResolved(r.local, r.World());
  for (size_t i = 0; i < node->ChildCount(); ++i)
    ResolveTree(node->Child(i), r.local, r.toCanvas, insideCanvas || hasCanvas, canvasSize);
}

bool InsideCanvas(const GameObject* node) {
  for (const GameObject* p = node->Parent(); p; p = p->Parent())
    if (p->GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

ResolvedRect UILayout::ResolveChild(const RectTransform& rt, Rect parentLocal, const Transform2D& parentToCanvas) {
  Vec2 amin = rt.AnchorMin(), amax = rt.AnchorMax(), pivot = rt.Pivot(), pos = rt.AnchoredPosition();
  Vec2 delta = rt.SizeDelta();
  // The delta adds to the span between the anchors: anchors 0 and 1 in a parent 400 wide with
  // delta -20 give 380. With equal anchors the span is 0 and the delta is the size.
  Vec2 size{(amax.x - amin.x) * parentLocal.width + delta.x, (amax.y - amin.y) * parentLocal.height + delta.y};
  // The pivot sits at the pivot's fraction between the anchor corners, moved by the anchored position.
  Vec2 anchorMin{parentLocal.x + amin.x * parentLocal.width, parentLocal.y + amin.y * parentLocal.height};
  Vec2 anchorMax{parentLocal.x + amax.x * parentLocal.width, parentLocal.y + amax.y * parentLocal.height};
  Vec2 at{Lerp(anchorMin.x, anchorMax.x, pivot.x) + pos.x, Lerp(anchorMin.y, anchorMax.y, pivot.y) + pos.y};
  Vec3 s = rt.LocalScale();
  ResolvedRect r;
  // The origin is the pivot, so rotation and scale act around it: width 100 with pivot 0.5 runs
  // from -50 to 50.
  r.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  // The rightmost factor acts first: scale, then rotation, then the move into place, then the
  // parent's transform. Another order would scale or rotate the offset as well.
  Transform2D local = Transform2D::Translate(at);
  if (rt.LocalRotation() != 0) local = local * Transform2D::Rotate(rt.LocalRotation());
  if (s.x != 1 || s.y != 1) local = local * Transform2D::Scale({s.x, s.y});
  r.toCanvas = parentToCanvas * local;
  return r;
}

ResolvedRect UILayout::ResolveRootCanvas(const RectTransform& rt, Vec2 canvasSize) {
  Vec2 pivot = rt.Pivot();
  ResolvedRect r;
  // The two offsets cancel, so the canvas always covers 0 to its size: at width 800 and pivot 0.5
  // the rectangle starts at -400 and is moved by 400.
  r.local = {-pivot.x * canvasSize.x, -pivot.y * canvasSize.y, canvasSize.x, canvasSize.y};
  r.toCanvas = Transform2D::Translate({pivot.x * canvasSize.x, pivot.y * canvasSize.y});
  return r;
}

void UILayout::ResolveAll(Vec2 canvasSize) {
  Rect screen{0, 0, canvasSize.x, canvasSize.y};
  for (Scene* scene : SceneManager::AllScenes())
    for (size_t i = 0; i < scene->RootCount(); ++i) ResolveTree(scene->Root(i), screen, {}, false, canvasSize);
}

void UILayout::ResolveAll() { ResolveAll(Screen::CanvasSize()); }

void UILayout::ResolveSubtree(GameObject* node) {
  if (!node) return;
  Vec2 canvasSize = Screen::CanvasSize();
  GameObject* parent = node->Parent();
  Rect parentLocal = parent ? parent->Rect().LocalRect() : Rect{0, 0, canvasSize.x, canvasSize.y};
  Transform2D parentToCanvas = parent ? LocalToCanvas(parent) : Transform2D{};
  ResolveTree(node, parentLocal, parentToCanvas, InsideCanvas(node), canvasSize);
}

Transform2D UILayout::LocalToCanvas(const GameObject* node) {
  if (!node) return {};
  Vec2 canvasSize = Screen::CanvasSize();
  // The outermost canvas ends the climb even when it has parents, matching ResolveTree, which
  // ignores the parent's transform there.
  if (IsRootCanvasNode(node)) return ResolveRootCanvas(node->Rect(), canvasSize).toCanvas;
  const GameObject* parent = node->Parent();
  Rect parentLocal = parent ? parent->Rect().LocalRect() : Rect{0, 0, canvasSize.x, canvasSize.y};
  return ResolveChild(node->Rect(), parentLocal, parent ? LocalToCanvas(parent) : Transform2D{}).toCanvas;
}

bool UILayout::IsRootCanvasNode(const GameObject* node) {
  return node && node->GetComponent<Canvas>() && !InsideCanvas(node);
}

}  // namespace platform

/*
 * Flattens the scene trees into one list of items in draw order. Build resets the batches, visits
 * every scene root, then joins the batches sorted by sorting order. Visit goes depth first and
 * hands each child a State with what it inherits: rectangle, transform, alpha, ray blocking, clip
 * and target batch. A canvas that is outermost or overrides sorting opens a batch of its own;
 * other nodes append to the one they inherit. Items hold raw pointers, so they are only good while
 * the nodes and graphics live.
 */
#include "platform/ui/UIDrawList.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UILayout.h"

namespace platform {

// What a node hands down. Each visit changes its own copy, so siblings never see each other's clip
// or alpha.
struct UIDrawList::State {
  Rect parentLocal{};
  Transform2D parentToCanvas{};
  float alpha = 1;
  bool blocks = true;
  bool clipped = false;
  Rect clip{};
  int batch = -1;  // no canvas yet: nothing is drawn
  bool insideCanvas = false;
};

void UIDrawList::Build(Vec2 canvasSize, UIWalkPurpose purpose, bool includePlainNodes) {
  _purpose = purpose;
  _plainNodes = includePlainNodes;
  _canvasSize = canvasSize;
  _batchCount = 0;  // batches keep their storage from frame to frame
  _items.clear();
  State root;
  root.parentLocal = {0, 0, canvasSize.x, canvasSize.y};
  for (Scene* scene : SceneManager::AllScenes())
    for (size_t i = 0; i < scene->RootCount(); ++i) Visit(scene->Root(i), root);
  _order.resize(_batchCount);
  for (size_t i = 0; i < _batchCount; ++i) _order[i] = i;
  // Must be stable, so that equal orders keep the order of the walk: batches with orders 1, 0, 0
  // are drawn as 1, 2, 0.
  std::stable_sort(_order.begin(), _order.end(),
                   [&](size_t a, size_t b) { return _batches[a].sortingOrder < _batches[b].sortingOrder; });
  for (size_t b : _order) _items.insert(_items.end(), _batches[b].items.begin(), _batches[b].items.end());
}

void UIDrawList::Visit(GameObject* node, const State& parent) {
  if (!node->ActiveSelf() || node->IsDestroyRequested()) return;
  Canvas* canvas = nullptr;
  RectMask2D* mask = nullptr;
  size_t graphics = 0;
  State s = parent;
  bool groupsStop = false;
  float groupAlpha = 1;
  bool groupBlocks = true;
  for (auto& c : node->Components()) {
    Component* comp = c.get();
    if (comp->IsDestroyRequested()) continue;
    if (auto* cv = dynamic_cast<Canvas*>(comp)) canvas = cv;
    else if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
      if (!g->Enabled()) continue;
      groupAlpha *= g->Alpha();
      groupBlocks = groupBlocks && g->BlocksRaycasts();
      groupsStop = groupsStop || g->IgnoreParentGroups();
    } else if (auto* m = dynamic_cast<RectMask2D*>(comp)) {
      if (m->Enabled()) mask = m;
    } else if (dynamic_cast<Graphic*>(comp)) {
      ++graphics;
    }
  }
  // Ignoring parent groups restarts from 1 but keeps the node's own groups: parent 0.5 and own 0.8
  // give 0.8 instead of 0.4.
  s.alpha = (groupsStop ? 1 : parent.alpha) * groupAlpha;
  s.blocks = (groupsStop ? true : parent.blocks) && groupBlocks;

  ResolvedRect r = canvas && !parent.insideCanvas ? UILayout::ResolveRootCanvas(node->Rect(), _canvasSize)
                                                  : UILayout::ResolveChild(node->Rect(), parent.parentLocal,
                                                                           parent.parentToCanvas);
  if (canvas) {
    if (!canvas->Enabled()) return;
    if (!parent.insideCanvas || canvas->OverrideSorting()) {
      if (_batchCount == _batches.size()) _batches.push_back({});
      Batch& b = _batches[_batchCount];
      b.sortingOrder = canvas->SortingOrder();
      b.items.clear();
      s.batch = static_cast<int>(_batchCount++);
    }
    s.insideCanvas = true;
  }
  if (_purpose == UIWalkPurpose::Render && s.alpha <= 0) return;
  if (_purpose == UIWalkPurpose::Raycast && !s.blocks) return;

  if (s.batch >= 0) {
    // Looked up by index because the vector may have grown since. Don't hold this reference across
    // the recursion below, which can move the batches.
    Batch& b = _batches[static_cast<size_t>(s.batch)];
    UIDrawItem item{node, nullptr, r.local, r.toCanvas, s.alpha, s.clipped, s.clip, b.sortingOrder};
    // The count includes disabled graphics, so a node whose graphics are all disabled is not
    // listed as a plain node.
    if (graphics > 0) {
      for (auto& c : node->Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->Enabled() || g->IsDestroyRequested()) continue;
        item.graphic = g;
        b.items.push_back(item);
      }
    } else if (_plainNodes) {
      b.items.push_back(item);
    }
  }
  // Applied after the node's own items were added, so a mask clips its descendants and not the
  // graphics beside it.
  if (mask) {
    Rect m = mask->CanvasClip(r.World());
    s.clip = s.clipped ? Intersect(s.clip, m) : m;
    s.clipped = true;
  }
  s.parentLocal = r.local;
  s.parentToCanvas = r.toCanvas;
  for (size_t i = 0; i < node->ChildCount(); ++i) Visit(node->Child(i), s);
}

}  // namespace platform

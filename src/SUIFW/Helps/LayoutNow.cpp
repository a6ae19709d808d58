/*
 * Computes a node's rectangle on demand by repeating the layout walk for its ancestor chain alone.
 * Resolve collects the chain from node to root, then resolves it from the root down; Size reads
 * the local part of that result.
 */
#include "SUIFW/Helps/LayoutNow.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace SUIFW::Helps {

using platform::GameObject;
using platform::ResolvedRect;
using platform::UILayout;

ResolvedRect LayoutNow::Resolve(const GameObject* node) {
  if (!node) return {};
  std::vector<const GameObject*> chain;
  for (const GameObject* g = node; g; g = g->Parent()) chain.push_back(g);
  const platform::Vec2 canvas = platform::Screen::CanvasSize();
  platform::Rect parentLocal{0, 0, canvas.x, canvas.y};
  platform::Transform2D parentToCanvas{};
  bool insideCanvas = false;
  ResolvedRect r;
  // Root first, the way the layout pass walks down: a root canvas fills the screen.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const GameObject* g = *it;
    const bool hasCanvas = g->GetComponent<platform::Canvas>() != nullptr;
    // Only the topmost Canvas in the chain is laid out as a root canvas; a Canvas nested below it
    // is resolved like an ordinary child.
    r = hasCanvas && !insideCanvas ? UILayout::ResolveRootCanvas(g->Rect(), canvas)
                                   : UILayout::ResolveChild(g->Rect(), parentLocal, parentToCanvas);
    insideCanvas = insideCanvas || hasCanvas;
    // Each result becomes the parent frame of the next node, so the last one left in r belongs to
    // the requested node.
    parentLocal = r.local;
    parentToCanvas = r.toCanvas;
  }
  return r;
}

platform::Vec2 LayoutNow::Size(const GameObject* node) {
  const platform::Rect local = Resolve(node).local;
  return {local.width, local.height};
}

}  // namespace SUIFW::Helps

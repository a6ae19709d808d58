/*
 * Works out a canvas's place among nested canvases by climbing the object tree on each call, so a
 * reparented canvas needs no refresh. Awake installs the renderer and event system that canvases
 * depend on.
 */
#include "platform/ui/Canvas.h"

#include "platform/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIRenderer.h"

namespace platform {

namespace {
Canvas* ParentCanvas(const Canvas& c) {
  GameObject* g = c.GetGameObject();
  for (GameObject* p = g ? g->Parent() : nullptr; p; p = p->Parent())
    if (Canvas* pc = p->GetComponent<Canvas>()) return pc;
  return nullptr;
}
}  // namespace

bool Canvas::IsRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas* Canvas::RootCanvas() const {
  Canvas* c = const_cast<Canvas*>(this);
  while (Canvas* p = ParentCanvas(*c)) c = p;
  return c;
}

int Canvas::EffectiveSortingOrder() const {
  const Canvas* c = this;
  // Stops at the first canvas that overrides or has no parent canvas: a plain child with order 9
  // under a root with order 5 gives 5.
  while (!c->_overrideSorting) {
    Canvas* p = ParentCanvas(*c);
    if (!p) break;
    c = p;
  }
  return c->_sortingOrder;
}

float Canvas::ScaleFactor() const { return Screen::Fit().scale; }

void Canvas::Awake() {
  UIRenderer::Install();
  EventSystem::Install();
}

}  // namespace platform

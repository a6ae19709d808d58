/*
 * Hands graphics their version numbers from one shared counter that starts at 1, and gives them a
 * default rectangle hit test.
 */
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"

namespace platform {

uint64_t Graphic::NextVersion() {
  static uint64_t counter = 0;
  return ++counter;
}

Graphic::Graphic(const Graphic& o)
    : Component(o), _color(o._color), _tint(o._tint), _raycastTarget(o._raycastTarget), _version(NextVersion()) {}

bool Graphic::HitTest(Vec2 canvasPoint) const { return Rect().WorldRect().Contains(canvasPoint); }

}  // namespace platform

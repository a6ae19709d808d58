#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"

namespace platform {

bool Graphic::HitTest(Vec2 canvasPoint) const { return Rect().WorldRect().Contains(canvasPoint); }

}  // namespace platform

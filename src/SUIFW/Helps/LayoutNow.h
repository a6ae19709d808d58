#pragma once
// A node's rectangle as the layout pass would resolve it now, from its own and its ancestors'
// current placement. Widgets that measure in the frame they are built (a list sizing its
// content when it wakes, a clip area taken from a node) cannot wait for the frame's layout pass,
// which has not yet seen a node made this frame. Nothing is written back.

#include "platform/ui/UILayout.h"

namespace platform {
class GameObject;
}

namespace SUIFW::Helps {

struct LayoutNow {
  // The node's local rectangle and its transform to canvas space; empty for a null node.
  static platform::ResolvedRect Resolve(const platform::GameObject* node);
  // The node's axis-aligned bounds in canvas space.
  static platform::Rect WorldRect(const platform::GameObject* node) { return Resolve(node).World(); }
  // The node's own size (before scale).
  static platform::Vec2 Size(const platform::GameObject* node);
};

}  // namespace SUIFW::Helps

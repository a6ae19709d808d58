#pragma once
// The base of the components that place or size nodes from their content: layout groups and
// content size fitters. Every enabled controller runs once a frame in the Layout phase, right
// after the rectangles are resolved and before anything is drawn, parents before children (a
// fitter before a group on the same node), and its node's subtree is resolved again after it,
// so what is drawn and hit this frame is already laid out.

#include <cstdint>

#include "platform/Component.h"

namespace platform {

class GameObject;

class LayoutController : public Component {
public:
  // Runs every enabled controller on an active node, shallowest first.
  static void ApplyAll();
  // Runs the controllers in `root`'s subtree now, after resolving it, for code that needs the
  // positions before this frame's layout pass (a number drawn from digit images, say).
  static void RebuildNow(GameObject* root);
  // Places or sizes what this controller is responsible for, now.
  virtual void ApplyLayout() = 0;

  void OnEnable() override;
  void OnDisable() override;

protected:
  LayoutController() = default;
  LayoutController(const LayoutController& o) : Component(o) {}
  // Order among controllers of one node: fitters (0) size the node before groups (1) fill it.
  virtual int Stage() const = 0;

private:
  // Runs the controllers inside `within` (all when null).
  static void Run(const GameObject* within);
};

}  // namespace platform

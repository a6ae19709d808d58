#pragma once
// Places nodes by canvas position (the 720 x 1280 reference canvas, y up), whatever their parent:
// effects are put where something is on screen and follow it, while living under another parent.
// Positions come from the last layout pass, as everything on screen does.

#include "platform/GameObject.h"
#include "platform/Math.h"

struct CanvasPlacement {
  // Where `node`'s pivot is on the canvas.
  static platform::Vec2 PivotOf(const platform::GameObject* node);
  // `node`'s rotation on the canvas, degrees counter-clockwise.
  static float RotationOf(const platform::GameObject* node);
  // Moves `node` so its pivot is at `canvasPoint`; nothing when its parent collapses space.
  static void MoveTo(platform::GameObject* node, platform::Vec2 canvasPoint);
  // Turns `node` so its canvas rotation is `degrees`.
  static void RotateTo(platform::GameObject* node, float degrees);
};

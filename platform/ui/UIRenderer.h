#pragma once
// Runs the UI each frame: resolves layout (rectangles, then layout groups) in the Layout phase and
// draws every canvas as the screen's render pass at order 0 (see UIDrawList for the order).
// Installed once, by the first Canvas or explicitly; it survives engine resets in tests.

#include "platform/render/DrawContext.h"

namespace platform {

class UIRenderer {
public:
  // Registers the layout hook and the canvas render pass (once).
  static void Install();
  static bool Installed();
  // Draws every canvas into `ctx` (off-frame drawing; the render pass draws the same).
  static void Draw(DrawContext& ctx);
  // Sums up what Draw would draw now: every drawn graphic's DrawSignature, its node's rectangle,
  // transform, group alpha and clip, in draw order. Unchanged means the frame would look the same.
  static uint64_t Signature();
  // What the last frame drew.
  static const DrawStats& LastStats();
  // Number of graphics drawn by the last frame.
  static size_t LastDrawnCount();

private:
  static void DrawList(DrawContext& ctx, bool rebuild);
};

}  // namespace platform

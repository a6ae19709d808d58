#pragma once
// How the reference canvas (720x1280 by default) sits on a screen of some pixel size.
//
// Letterboxed (the desktop window, and headless runs by default): the canvas is exactly the
// reference size, scaled uniformly to the largest centred rectangle that fits, with bars outside.
// Not letterboxed (phones): the scale is min(width / refWidth, height / refHeight) — the axis that
// limits decides — and the canvas grows along the other axis. Either way the whole reference area
// is always in view, so portrait content anchored to the centre never leaves the screen, and
// content anchored to an edge follows that edge.

#include <algorithm>
#include <cmath>

#include "platform/Math.h"
#include "platform/render/Transform2D.h"

namespace platform {

struct ScreenFit {
  Vec2 pixelSize{720, 1280};  // the whole drawable surface
  Rect viewport{0, 0, 720, 1280};  // where the canvas is drawn, in pixels (y down, origin top-left)
  Vec2 canvasSize{720, 1280};  // canvas extent in reference units
  float scale = 1;             // pixels per canvas unit

  // The fit of `reference` on a `pixels` surface (see the header comment).
  static ScreenFit Compute(Vec2 pixels, Vec2 reference, bool letterbox) {
    ScreenFit f;
    f.pixelSize = pixels;
    if (pixels.x <= 0 || pixels.y <= 0 || reference.x <= 0 || reference.y <= 0) {
      f.viewport = {0, 0, 0, 0};
      f.canvasSize = reference;
      f.scale = 0;
      return f;
    }
    f.scale = std::min(pixels.x / reference.x, pixels.y / reference.y);
    if (letterbox) {
      f.canvasSize = reference;
      // Whole pixels for the viewport, so the bars have crisp edges.
      float w = std::round(reference.x * f.scale), h = std::round(reference.y * f.scale);
      f.viewport = {std::floor((pixels.x - w) / 2), std::floor((pixels.y - h) / 2), w, h};
    } else {
      f.canvasSize = {pixels.x / f.scale, pixels.y / f.scale};
      f.viewport = {0, 0, pixels.x, pixels.y};
    }
    return f;
  }

  // Canvas space (y up) to surface pixels (y down).
  Transform2D CanvasToPixels() const {
    return {scale, 0, 0, -scale, viewport.x, viewport.y + canvasSize.y * scale};
  }
  // A surface pixel position to canvas space.
  Vec2 PixelToCanvas(Vec2 px) const {
    if (scale <= 0) return {};
    return {(px.x - viewport.x) / scale, canvasSize.y - (px.y - viewport.y) / scale};
  }
};

}  // namespace platform

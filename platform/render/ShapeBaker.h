#pragma once
// Shapes drawn once into textures, for the software renderer. Its triangles cost a fixed setup
// each and blend through scratch surfaces, and it drops the fractions of vertex positions, so a
// tessellated rounded rectangle with anti-aliased rims costs far more than copying the same pixels
// and sits half a pixel off. Axis-aligned shapes are therefore drawn once per (style, colour,
// pixel size, sub-pixel offset), pixel by pixel as the window's GPU draws the tessellated shape,
// and then copied; the cache keeps the most recently used ones up to a byte budget. The window's
// GPU renderer draws shapes as geometry and never comes here.

#include <cstddef>
#include <memory>

#include "platform/Math.h"
#include "platform/render/ShapeStyle.h"
#include "platform/render/Texture.h"

namespace platform {

class ShapeBaker {
public:
  struct Baked {
    std::shared_ptr<Texture> texture;
    int x = 0, y = 0;  // top-left pixel the texture goes at, y down
  };
  // The texture of `style` (radius and border in pixels) tinted by `tint` covering `pixelRect`
  // (surface pixels, y down, top-left origin); null texture when the shape is empty or too large.
  static Baked Get(const ShapeStyle& style, Color tint, Rect pixelRect);
  // Bytes of baked textures kept, and the budget they are trimmed to.
  static size_t CacheBytes();
  static size_t CacheCount();
  static void Clear();
};

}  // namespace platform

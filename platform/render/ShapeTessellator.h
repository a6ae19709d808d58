#pragma once
// Turns shapes into triangles with anti-aliased edges. Each edge gets a feather ring one device
// pixel wide whose outer vertices have alpha 0, centred on the true edge, so edges look smooth
// at any scale without multisampling. Between a fill and its border a one-pixel ring blends the
// two colours. Geometry depends only on size, radius, border and pixel scale, so it is cached per
// key and only colours are computed per draw.

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/ShapeStyle.h"

namespace platform {

class ShapeTessellator {
public:
  // What each vertex takes its colour from.
  enum class Role : uint8_t { Fill, FillEdge, Border, BorderEdge };
  struct Geometry {
    std::vector<Vec2> positions;  // relative to the shape rectangle's lower-left corner
    std::vector<Role> roles;
    std::vector<int> indices;
  };

  // The geometry of `style` over a w x h rectangle, where `feather` is one device pixel in the
  // rectangle's units. Cached; the reference stays valid until the cache is next trimmed
  // (at most once per Get call, never during one draw).
  static const Geometry& Get(const ShapeStyle& style, float w, float h, float feather);
  // The same shape as a coloured mesh at `dst` (tests, and callers that keep their own meshes).
  static Mesh BuildMesh(const ShapeStyle& style, Rect dst, float feather);
  // The colour of a vertex with `role` at `pos` inside a w x h shape.
  static Color ColorOf(const ShapeStyle& style, Role role, Vec2 pos, float w, float h);
  // Corner arc segments used for a radius of `radiusPixels` device pixels.
  static int SegmentsFor(float radiusPixels);
  // Number of cached geometries (diagnostics).
  static size_t CacheSize();
  static void ClearCache();
};

}  // namespace platform

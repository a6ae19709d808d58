#include "platform/render/ShapeTessellator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr size_t kMaxCached = 2048;

struct Key {
  int32_t kind, w, h, radius, border, feather, segments;
  bool fill;
  bool operator==(const Key&) const = default;
};
struct KeyHash {
  size_t operator()(const Key& k) const {
    uint64_t h = 1469598103934665603ull;
    for (int32_t v : {k.kind, k.w, k.h, k.radius, k.border, k.feather, k.segments, static_cast<int32_t>(k.fill)}) {
      h ^= static_cast<uint32_t>(v);
      h *= 1099511628211ull;
    }
    return static_cast<size_t>(h);
  }
};
// Sizes are keyed at 1/64 unit, finer than any pixel the canvas maps to.
int32_t Q(float v) { return static_cast<int32_t>(std::lround(v * 64)); }

std::unordered_map<Key, ShapeTessellator::Geometry, KeyHash>& Cache() {
  static auto* cache = new std::unordered_map<Key, ShapeTessellator::Geometry, KeyHash>();
  return *cache;
}

// The outline of the shape moved inwards by `d` (outwards when negative), as `count` points
// counter-clockwise. Every ring of one shape has the same count, so rings can be stitched.
void Outline(ShapeKind kind, float w, float h, float r, int segs, float d, std::vector<Vec2>& out) {
  float half = std::min(w, h) / 2;
  d = std::min(d, half);
  if (kind == ShapeKind::Ellipse) {
    // From the bottom, counter-clockwise: point i mirrors point n - i across the vertical axis.
    int n = 4 * (segs + 1);
    float a = std::max(w / 2 - d, 0.f), b = std::max(h / 2 - d, 0.f);
    for (int i = 0; i < n; ++i) {
      float t = -kPi / 2 + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
      out.push_back({w / 2 + a * std::cos(t), h / 2 + b * std::sin(t)});
    }
    return;
  }
  float x0 = d, y0 = d, x1 = w - d, y1 = h - d;
  if (x1 < x0) x0 = x1 = w / 2;
  if (y1 < y0) y0 = y1 = h / 2;
  if (segs == 0) {
    out.insert(out.end(), {{x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
    return;
  }
  // Corners bottom-right, top-right, top-left, bottom-left: point i mirrors point count-1-i.
  float rr = std::clamp(r - d, 0.f, std::min(x1 - x0, y1 - y0) / 2);
  const Vec2 centres[4] = {{x1 - rr, y0 + rr}, {x1 - rr, y1 - rr}, {x0 + rr, y1 - rr}, {x0 + rr, y0 + rr}};
  for (int corner = 0; corner < 4; ++corner) {
    float start = -kPi / 2 + static_cast<float>(corner) * kPi / 2;
    for (int s = 0; s <= segs; ++s) {
      float t = start + (kPi / 2) * static_cast<float>(s) / static_cast<float>(segs);
      out.push_back({centres[corner].x + rr * std::cos(t), centres[corner].y + rr * std::sin(t)});
    }
  }
}

class Builder {
public:
  Builder(ShapeKind kind, float w, float h, float r, int segs, ShapeTessellator::Geometry& g)
      : _kind(kind), _w(w), _h(h), _r(r), _segs(segs), _g(g) {}
  // Adds a ring at inset `d`; returns the index of its first vertex.
  int Ring(float d, ShapeTessellator::Role role) {
    int first = static_cast<int>(_g.positions.size());
    Outline(_kind, _w, _h, _r, _segs, d, _g.positions);
    _count = static_cast<int>(_g.positions.size()) - first;
    _g.roles.insert(_g.roles.end(), static_cast<size_t>(_count), role);
    return first;
  }
  void Strip(int a, int b) {
    for (int i = 0; i < _count; ++i) {
      int j = (i + 1) % _count;
      _g.indices.insert(_g.indices.end(), {a + i, b + i, b + j, a + i, b + j, a + j});
    }
  }
  // Fills the inside of a ring with horizontal bands between each point on the right side and
  // its mirror on the left. Software rasterisers walk each triangle's bounding box, so bands
  // (whose boxes are about their own area) are several times cheaper than a fan from the centre.
  void Fill(int ring) {
    auto mirror = [&](int i) {
      return _kind == ShapeKind::Ellipse ? (_count - i) % _count : _count - 1 - i;
    };
    int last = _kind == ShapeKind::Ellipse ? _count / 2 : _count / 2 - 1;
    for (int i = 0; i < last; ++i) {
      int a = ring + i, b = ring + i + 1, c = ring + mirror(i + 1), d = ring + mirror(i);
      _g.indices.insert(_g.indices.end(), {a, b, c, a, c, d});
    }
  }

private:
  ShapeKind _kind;
  float _w, _h, _r;
  int _segs;
  ShapeTessellator::Geometry& _g;
  int _count = 0;
};

}  // namespace

int ShapeTessellator::SegmentsFor(float radiusPixels) {
  if (radiusPixels <= 0.01f) return 0;
  // Enough segments per quarter turn that no chord strays more than a quarter pixel from the arc.
  constexpr float tolerance = 0.25f;
  if (radiusPixels <= tolerance) return 1;
  float step = std::acos(1 - tolerance / radiusPixels);
  return std::clamp(static_cast<int>(std::ceil((kPi / 2) / step)), 1, 32);
}

const ShapeTessellator::Geometry& ShapeTessellator::Get(const ShapeStyle& style, float w, float h, float feather) {
  w = std::max(w, 0.f);
  h = std::max(h, 0.f);
  feather = std::max(feather, 1e-4f);
  float r = style.kind == ShapeKind::Ellipse ? std::max(w, h) / 2 : std::clamp(style.radius, 0.f, std::min(w, h) / 2);
  bool border = style.HasBorder();
  // A border thinner than a pixel still shows as one pixel: thinner would only fade it.
  float bw = border ? std::max(style.borderWidth, feather) : 0;
  int segs = SegmentsFor(r / feather);
  if (style.kind == ShapeKind::Ellipse) segs = std::max(segs, 2);
  bool fill = style.HasFill();
  Key key{static_cast<int32_t>(style.kind), Q(w), Q(h), Q(r), Q(bw), Q(feather), segs, fill};
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (cache.size() >= kMaxCached) cache.clear();

  Geometry& g = cache[key];
  Builder b(style.kind, w, h, r, segs, g);
  float hf = feather / 2;
  if (!border) {
    int inner = b.Ring(hf, Role::Fill);
    int outer = b.Ring(-hf, Role::FillEdge);
    b.Strip(inner, outer);
    b.Fill(inner);
    return g;
  }
  int outer = b.Ring(-hf, Role::BorderEdge);
  int b0 = b.Ring(hf, Role::Border);
  int b1 = b.Ring(bw - hf, Role::Border);
  int inner = b.Ring(bw + hf, fill ? Role::Fill : Role::BorderEdge);
  b.Strip(outer, b0);
  b.Strip(b0, b1);
  b.Strip(b1, inner);
  if (fill) b.Fill(inner);
  return g;
}

Color ShapeTessellator::ColorOf(const ShapeStyle& style, Role role, Vec2 pos, float w, float h) {
  Color c;
  switch (role) {
    case Role::Fill:
    case Role::FillEdge: {
      float t = 0;
      if (style.gradient == GradientDirection::Vertical) t = h > 0 ? Clamp01(1 - pos.y / h) : 0;
      if (style.gradient == GradientDirection::Horizontal) t = w > 0 ? Clamp01(pos.x / w) : 0;
      c = style.FillAt(t);
      break;
    }
    case Role::Border:
    case Role::BorderEdge: c = style.borderColor; break;
  }
  if (role == Role::FillEdge || role == Role::BorderEdge) c.a = 0;
  return c;
}

Mesh ShapeTessellator::BuildMesh(const ShapeStyle& style, Rect dst, float feather) {
  const Geometry& g = Get(style, dst.width, dst.height, feather);
  Mesh m;
  m.vertices.reserve(g.positions.size());
  for (size_t i = 0; i < g.positions.size(); ++i) {
    Vec2 p = g.positions[i];
    m.vertices.push_back({{dst.x + p.x, dst.y + p.y}, ColorOf(style, g.roles[i], p, dst.width, dst.height), {}});
  }
  m.indices = g.indices;
  return m;
}

size_t ShapeTessellator::CacheSize() { return Cache().size(); }
void ShapeTessellator::ClearCache() { Cache().clear(); }

}  // namespace platform

#pragma once
// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty. Layout composes one per node
// (translation to the pivot, rotation, scale) and drawing maps node-local points through it.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/Math.h"

namespace platform {

struct Transform2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Moves by `t`.
  static Transform2D Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  // Scales about the origin.
  static Transform2D Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Rotates counter-clockwise (y up) by `degrees` about the origin.
  static Transform2D Rotate(float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }

  // The transform that applies `o` first, then this.
  Transform2D operator*(const Transform2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // Maps a point.
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  float Determinant() const { return a * d - b * c; }
  // True when rectangles stay axis-aligned rectangles (no rotation or shear).
  bool IsAxisAligned() const { return b == 0 && c == 0; }
  // How many output units one input unit becomes, on average over both axes.
  float UniformScale() const { return std::sqrt(std::fabs(Determinant())); }
  // The inverse, or nullopt when the transform collapses space (a zero scale).
  std::optional<Transform2D> Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Transform2D{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // The axis-aligned bounds of `r` mapped through this transform.
  Rect Bounds(Rect r) const {
    Vec2 p[4] = {Apply({r.x, r.y}), Apply({r.xMax(), r.y}), Apply({r.x, r.yMax()}), Apply({r.xMax(), r.yMax()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

// The overlap of two rectangles; empty (zero size) when they do not overlap.
inline Rect Intersect(Rect r, Rect s) {
  float x0 = std::max(r.x, s.x), y0 = std::max(r.y, s.y);
  float x1 = std::min(r.xMax(), s.xMax()), y1 = std::min(r.yMax(), s.yMax());
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace platform

#pragma once
// How a drawn shape looks: a rounded rectangle or an ellipse filled with one colour or a two-stop
// gradient, with an optional border. A circle is an ellipse in a square; a ring is an ellipse
// with a clear fill and a border.

#include "platform/Math.h"

namespace platform {

enum class ShapeKind { RoundedRect, Ellipse };
// Vertical: `fill` at the top, `fill2` at the bottom. Horizontal: `fill` left, `fill2` right.
enum class GradientDirection { None, Vertical, Horizontal };

struct ShapeStyle {
  ShapeKind kind = ShapeKind::RoundedRect;
  Color fill = Color::White();
  Color fill2 = Color::White();
  GradientDirection gradient = GradientDirection::None;
  float radius = 0;       // corner radius, canvas units; clamped to half the shorter side
  float borderWidth = 0;  // canvas units; drawn inside the shape's edge, at least one pixel wide
  Color borderColor = Color::Black();
  bool operator==(const ShapeStyle&) const = default;

  // The fill colour at fraction `t` along the gradient (0 = top or left).
  Color FillAt(float t) const {
    if (gradient == GradientDirection::None) return fill;
    return {Lerp(fill.r, fill2.r, t), Lerp(fill.g, fill2.g, t), Lerp(fill.b, fill2.b, t), Lerp(fill.a, fill2.a, t)};
  }
  bool HasFill() const { return fill.a > 0 || (gradient != GradientDirection::None && fill2.a > 0); }
  bool HasBorder() const { return borderWidth > 0 && borderColor.a > 0; }
};

}  // namespace platform

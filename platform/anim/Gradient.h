#pragma once
// A colour over 0..1, from colour keys blended in straight lines (particle colour over life).
// Before the first key and after the last it holds their colours; no keys: white.

#include <vector>

#include "platform/Math.h"

namespace platform {

struct GradientKey {
  float time = 0;  // 0..1
  Color color;
};

class Gradient {
public:
  Gradient() = default;
  // A gradient through `keys` (sorted by time here).
  explicit Gradient(std::vector<GradientKey> keys);
  // From `from` at 0 to `to` at 1.
  static Gradient TwoColors(Color from, Color to) { return Gradient({{0, from}, {1, to}}); }

  const std::vector<GradientKey>& Keys() const { return _keys; }
  bool Empty() const { return _keys.empty(); }
  // The colour at `t`.
  Color Evaluate(float t) const;

private:
  std::vector<GradientKey> _keys;
};

}  // namespace platform

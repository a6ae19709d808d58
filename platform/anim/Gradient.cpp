/*
 * Sorts colour keys once at construction, so that each evaluation can binary-search for the two
 * keys around a time and blend them.
 */
#include "platform/anim/Gradient.h"

#include <algorithm>

namespace platform {

Gradient::Gradient(std::vector<GradientKey> keys) : _keys(std::move(keys)) {
  std::stable_sort(_keys.begin(), _keys.end(), [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
  if (_keys.empty()) return Color::White();
  if (t <= _keys.front().time) return _keys.front().color;
  if (t >= _keys.back().time) return _keys.back().color;
  // The returns above ensure a key on both sides. With keys at 0.2 and 0.6, t = 0.3 gives s =
  // 0.25.
  auto next = std::upper_bound(_keys.begin(), _keys.end(), t, [](float v, const GradientKey& k) { return v < k.time; });
  const GradientKey& b = *next;
  const GradientKey& a = *(next - 1);
  const float span = b.time - a.time;
  const float s = span > 0 ? (t - a.time) / span : 1.0f;
  return {Lerp(a.color.r, b.color.r, s), Lerp(a.color.g, b.color.g, s), Lerp(a.color.b, b.color.b, s),
          Lerp(a.color.a, b.color.a, s)};
}

}  // namespace platform

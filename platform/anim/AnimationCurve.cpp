/*
 * Keeps keyframes sorted by time and computes the value between them. The constructor sorts and
 * AddKey inserts at the right place, because Evaluate finds its segment with a binary search that
 * needs that order.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({Keyframe{0, value}}); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  return AnimationCurve({Keyframe{t0, v0}, Keyframe{t1, v1}});
}

AnimationCurve AnimationCurve::Eased(float t0, float v0, float t1, float v1, Ease ease) {
  // Only the first key needs the ease: a segment is shaped by the key it starts at.
  Keyframe a{t0, v0, KeyInterpolation::Eased, ease};
  return AnimationCurve({a, Keyframe{t1, v1}});
}

void AnimationCurve::AddKey(Keyframe key) {
  auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  _keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0;
  // These two tests also make sure that the lookup below has a key on each side.
  if (time <= _keys.front().time) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;
  // The first key after `time`; the segment starts at the key before it.
  auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  // With keys (0, 0), (1, 5), (1, 8), (2, 10), time 1 starts from the later duplicate and gives 8,
  // while times just before 1 approach 5.
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float s = (time - a.time) / span;
  switch (a.interpolation) {
    case KeyInterpolation::Linear: return a.value + (b.value - a.value) * s;
    case KeyInterpolation::Constant: return a.value;
    case KeyInterpolation::Eased: return a.value + (b.value - a.value) * Easing::Evaluate(a.ease, s);
    case KeyInterpolation::Tangents: {
      // Cubic Hermite: tangents are per second, so they scale with the segment's length.
      const float s2 = s * s, s3 = s2 * s;
      const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
      const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
      // From 0 to 1 over 2 seconds with out-tangent 1 and in-tangent 0, the middle is 0.125 * 2 *
      // 1 + 0.5 * 1 = 0.75.
      return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
    }
  }
  return a.value;
}

}  // namespace platform

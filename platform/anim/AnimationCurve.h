#pragma once
// A float over time, from keyframes. The segment after a key is shaped by that key's
// interpolation: straight (Linear), held until the next key (Constant), an ease between the two
// values (Eased), or a cubic through the key's out-tangent and the next key's in-tangent
// (Tangents, in value units per second). Before the first key and after the last the curve
// holds their values.

#include <vector>

#include "platform/anim/Easing.h"

namespace platform {

enum class KeyInterpolation { Linear, Constant, Eased, Tangents };

struct Keyframe {
  float time = 0;
  float value = 0;
  KeyInterpolation interpolation = KeyInterpolation::Linear;
  Ease ease = Ease::InOutQuad;  // used when interpolation is Eased
  float inTangent = 0;          // used when the previous key's interpolation is Tangents
  float outTangent = 0;         // used when interpolation is Tangents
};

class AnimationCurve {
public:
  AnimationCurve() = default;
  // A curve through `keys` (sorted by time here; keys at equal times keep their order).
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // The same value at every time.
  static AnimationCurve Constant(float value);
  // A straight line from (t0, v0) to (t1, v1), held outside.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // An eased segment from (t0, v0) to (t1, v1), held outside.
  static AnimationCurve Eased(float t0, float v0, float t1, float v1, Ease ease);

  // Inserts a key in time order (after keys at the same time).
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& Keys() const { return _keys; }
  bool Empty() const { return _keys.empty(); }
  // Time of the last key (0 when empty).
  float EndTime() const { return _keys.empty() ? 0 : _keys.back().time; }

  // The value at `time`; 0 for an empty curve.
  float Evaluate(float time) const;

private:
  std::vector<Keyframe> _keys;
};

}  // namespace platform

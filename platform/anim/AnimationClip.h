#pragma once
// A named, keyframed animation of one object and its children: curves of local position,
// scale, rotation, alpha and colour, a length and what happens at its end.

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/base/Result.h"
#include "platform/anim/AnimationClipData.h"
#include "platform/anim/AnimationCurve.h"

namespace platform {

// What a clip does when its time passes its length.
enum class WrapMode {
  Once,          // stops at the end, leaving the last pose
  Loop,          // starts over
  ClampForever,  // holds the last pose and counts as playing until stopped
};

// Brings the time of a looping clip of `length` seconds back into [0, length), adding the whole
// loops it passed to `loops`; a clip without length stays at 0.
inline void WrapLoopTime(float& time, float length, int& loops) {
  if (length <= 0) {
    time = 0;
  } else if (time >= length) {
    const float whole = std::floor(time / length);
    loops += static_cast<int>(whole);
    time -= whole * length;
  }
}

// What a curve writes. Alpha goes to the object's alpha target (see AlphaTarget); the colour
// channels go to its Graphic's colour.
enum class AnimProperty { PositionX, PositionY, ScaleX, ScaleY, Rotation, Alpha, ColorR, ColorG, ColorB, ColorA };

struct ClipCurve {
  std::string path;  // child path from the animated object; empty: the object itself
  AnimProperty property = AnimProperty::PositionX;
  AnimationCurve curve;
};

// A colour key for AnimationClip::AddColorCurve.
struct ColorKey {
  float time = 0;
  Color color;
};

class AnimationClip {
public:
  AnimationClip() = default;
  explicit AnimationClip(std::string name, WrapMode wrap = WrapMode::Once, float length = 0)
      : _name(std::move(name)), _wrap(wrap), _length(length) {}

  // A checked clip from template data; the error names the first bad curve, key or name.
  static Result<AnimationClip> FromData(const AnimationClipData& data);

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  WrapMode Wrap() const { return _wrap; }
  void SetWrap(WrapMode wrap) { _wrap = wrap; }
  // The set length, or the time of the latest key when none was set.
  float Length() const;
  // Sets the length; 0 or less goes back to the time of the latest key.
  void SetLength(float seconds) { _length = seconds; }

  // Adds a curve of `property` on the object at `path` (empty: the animated object).
  void AddCurve(AnimProperty property, AnimationCurve curve, std::string path = "");
  // Adds four colour-channel curves through `keys`, each segment shaped by `interpolation`.
  void AddColorCurve(const std::vector<ColorKey>& keys, KeyInterpolation interpolation = KeyInterpolation::Linear,
                     std::string path = "");
  const std::vector<ClipCurve>& Curves() const { return _curves; }

  // The property's name in template data ("position.x", "alpha", "color.r", ...).
  static std::string_view PropertyName(AnimProperty property);
  // The property named `name`; empty when unknown.
  static std::optional<AnimProperty> ParseProperty(std::string_view name);
  // "once", "loop" or "clampForever".
  static std::string_view WrapName(WrapMode wrap);
  // The wrap mode named `name`; empty when unknown.
  static std::optional<WrapMode> ParseWrap(std::string_view name);

private:
  std::string _name;
  WrapMode _wrap = WrapMode::Once;
  float _length = 0;
  std::vector<ClipCurve> _curves;
};

}  // namespace platform

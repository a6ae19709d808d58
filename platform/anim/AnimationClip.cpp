/*
 * Builds clips from checked template data or from code, and works out their length. FromData turns
 * names into enums through the parsers here and returns at the first one that fails, so a caller
 * gets a complete clip or an error. It and AddColorCurve both append through AddCurve, and Length
 * falls back on those curves when no length was set.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <array>

#include "platform/base/Log.h"

namespace platform {

namespace {

// Indexed by the value of AnimProperty in both directions, so the order here must match the enum;
// a property added to one needs the same place in the other.
constexpr std::array<std::string_view, 10> kPropertyNames = {
    "position.x", "position.y", "scale.x", "scale.y", "rotation", "alpha", "color.r", "color.g", "color.b", "color.a"};
constexpr std::array<std::string_view, 3> kWrapNames = {"once", "loop", "clampForever"};

// The interpolation (and ease) a key's data names; empty when unknown.
std::optional<std::pair<KeyInterpolation, Ease>> ParseInterpolation(std::string_view name) {
  // The reserved words are tested before the ease names. Their Ease::Linear only fills the pair,
  // since a curve reads the ease for Eased keys alone.
  if (name.empty() || name == "linear") return std::pair{KeyInterpolation::Linear, Ease::Linear};
  if (name == "constant") return std::pair{KeyInterpolation::Constant, Ease::Linear};
  if (name == "tangents") return std::pair{KeyInterpolation::Tangents, Ease::Linear};
  if (auto ease = Easing::Parse(name)) return std::pair{KeyInterpolation::Eased, *ease};
  return std::nullopt;
}

}  // namespace

Result<AnimationClip> AnimationClip::FromData(const AnimationClipData& data) {
  auto wrap = ParseWrap(data.wrap);
  if (!wrap) return Error{Cat("clip '", data.name, "': unknown wrap '", data.wrap, "' (once, loop, clampForever)")};
  AnimationClip clip(data.name, *wrap, data.length);
  for (size_t i = 0; i < data.curves.size(); ++i) {
    const CurveData& c = data.curves[i];
    auto property = ParseProperty(c.property);
    if (!property) return Error{Cat("clip '", data.name, "', curve ", i, ": unknown property '", c.property, "'")};
    // An empty curve would evaluate to 0 and write that to its property.
    if (c.keys.empty()) return Error{Cat("clip '", data.name, "', curve ", i, " (", c.property, "): no keys")};
    std::vector<Keyframe> keys;
    for (size_t k = 0; k < c.keys.size(); ++k) {
      const KeyframeData& kd = c.keys[k];
      auto interp = ParseInterpolation(kd.interpolation);
      if (!interp)
        return Error{Cat("clip '", data.name, "', curve ", i, ", key ", k, ": unknown interpolation '",
                         kd.interpolation, "'")};
      // Written as a negated test so that NaN fails too. Key order is not checked, because the
      // curve sorts its keys.
      if (!(kd.time >= 0)) return Error{Cat("clip '", data.name, "', curve ", i, ", key ", k, ": negative time")};
      keys.push_back(Keyframe{kd.time, kd.value, interp->first, interp->second, kd.inTangent, kd.outTangent});
    }
    clip.AddCurve(*property, AnimationCurve(std::move(keys)), c.path);
  }
  return clip;
}

float AnimationClip::Length() const {
  // A set length wins even over later keys: with 0.3 set and a last key at 0.5, a play-once clip
  // ends on its pose at 0.3. Unset, curves ending at 0.3 and 0.5 give 0.5, and no curves give 0.
  if (_length > 0) return _length;
  float end = 0;
  for (const ClipCurve& c : _curves) end = std::max(end, c.curve.EndTime());
  return end;
}

void AnimationClip::AddCurve(AnimProperty property, AnimationCurve curve, std::string path) {
  // This may move the curves in memory while a ClipBinding keeps pointers to them, so add the
  // curves before the clip is bound.
  _curves.push_back(ClipCurve{std::move(path), property, std::move(curve)});
}

void AnimationClip::AddColorCurve(const std::vector<ColorKey>& keys, KeyInterpolation interpolation, std::string path) {
  constexpr AnimProperty channels[] = {AnimProperty::ColorR, AnimProperty::ColorG, AnimProperty::ColorB,
                                       AnimProperty::ColorA};
  for (int ch = 0; ch < 4; ++ch) {
    std::vector<Keyframe> list;
    for (const ColorKey& k : keys) {
      // Same order as `channels`: a key with green 0.5 at time 1 gives the second curve the key
      // (1, 0.5).
      const float v[] = {k.color.r, k.color.g, k.color.b, k.color.a};
      Keyframe key{k.time, v[ch]};
      key.interpolation = interpolation;
      list.push_back(key);
    }
    AddCurve(channels[ch], AnimationCurve(std::move(list)), path);
  }
}

std::string_view AnimationClip::PropertyName(AnimProperty property) {
  return kPropertyNames[static_cast<size_t>(property)];
}

std::optional<AnimProperty> AnimationClip::ParseProperty(std::string_view name) {
  for (size_t i = 0; i < kPropertyNames.size(); ++i)
    if (kPropertyNames[i] == name) return static_cast<AnimProperty>(i);
  return std::nullopt;
}

std::string_view AnimationClip::WrapName(WrapMode wrap) { return kWrapNames[static_cast<size_t>(wrap)]; }

std::optional<WrapMode> AnimationClip::ParseWrap(std::string_view name) {
  for (size_t i = 0; i < kWrapNames.size(); ++i)
    if (kWrapNames[i] == name) return static_cast<WrapMode>(i);
  return std::nullopt;
}

}  // namespace platform

/*
 * Shapes linear progress into eased progress and converts between an ease and its text name.
 * Evaluate clamps its input and then picks one formula per ease; the bounce family goes through
 * OutBounce, with the in and in-out forms built by mirroring it. Name and Parse share one table,
 * in which an enumerator's numeric value is the index.
 */
#pragma once
// Easing functions: progress in 0..1 mapped to eased progress. Every ease starts at 0 and ends
// at 1; the "back" and "elastic" ones overshoot on the way. Pure functions, no engine state.

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace platform {

// The order matters: Linear is 0 and InOutBounce is 24, the same positions as in kNames. An ease
// inserted here needs its name inserted at the same place there and kCount raised, or later names
// shift.
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

struct Easing {
  // Eased progress for `t` (clamped to 0..1).
  static float Evaluate(Ease ease, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    switch (ease) {
      case Ease::Linear: return t;
      case Ease::InQuad: return t * t;
      case Ease::OutQuad: return t * (2 - t);
      // Two half-size parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
      case Ease::InCubic: return t * t * t;
      case Ease::OutCubic: return 1 - Pow(1 - t, 3);
      case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * Pow(1 - t, 3);
      case Ease::InQuart: return Pow(t, 4);
      case Ease::OutQuart: return 1 - Pow(1 - t, 4);
      case Ease::InOutQuart: return t < 0.5f ? 8 * Pow(t, 4) : 1 - 8 * Pow(1 - t, 4);
      case Ease::InSine: return 1 - std::cos(t * kPi / 2);
      case Ease::OutSine: return std::sin(t * kPi / 2);
      case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
      // The power never reaches 0: at t = 0 it would give 2^-10, about 0.001, so that end is
      // returned directly. OutExpo has the same gap at t = 1.
      case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
      case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
      case Ease::InOutExpo:
        if (t <= 0 || t >= 1) return t;
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
      // At t = 0.5 this is about -0.088, below the start; at t = 1 it comes to 1 because kBack3 is
      // kBack1 + 1.
      case Ease::InBack: return kBack3 * t * t * t - kBack1 * t * t;
      case Ease::OutBack: return 1 + kBack3 * Pow(t - 1, 3) + kBack1 * Pow(t - 1, 2);
      case Ease::InOutBack:
        return t < 0.5f ? (Pow(2 * t, 2) * ((kBack2 + 1) * 2 * t - kBack2)) / 2
                        : (Pow(2 * t - 2, 2) * ((kBack2 + 1) * (2 * t - 2) + kBack2) + 2) / 2;
      case Ease::InElastic:
        if (t <= 0 || t >= 1) return t;
        return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
      case Ease::OutElastic:
        if (t <= 0 || t >= 1) return t;
        return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
      case Ease::InOutElastic:
        if (t <= 0 || t >= 1) return t;
        // At t = 0.5 the power is 1 and the sine -1 in both halves, so each gives 0.5 and the
        // curve has no step.
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElastic2)) / 2
                        : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElastic2)) / 2 + 1;
      case Ease::InBounce: return 1 - OutBounce(1 - t);
      case Ease::OutBounce: return OutBounce(t);
      case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only for a value that is no enumerator; it then acts as Linear, as Name does.
    return t;
  }

  // The ease's name as templates write it ("OutQuad").
  static std::string_view Name(Ease ease) {
    const size_t i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
  }
  // The ease named `name` (as Name writes it, case-sensitive); empty when unknown.
  static std::optional<Ease> Parse(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
      if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
  }
  static constexpr size_t kCount = 25;

private:
  static constexpr float kPi = 3.14159265358979f;
  static constexpr float kBack1 = 1.70158f;
  static constexpr float kBack2 = kBack1 * 1.525f;
  static constexpr float kBack3 = kBack1 + 1;
  static constexpr float kElastic = 2 * kPi / 3;
  static constexpr float kElastic2 = 2 * kPi / 4.5f;
  static constexpr std::array<std::string_view, kCount> kNames = {
      "Linear",    "InQuad",     "OutQuad",      "InOutQuad", "InCubic",    "OutCubic",     "InOutCubic",
      "InQuart",   "OutQuart",   "InOutQuart",   "InSine",    "OutSine",    "InOutSine",    "InExpo",
      "OutExpo",   "InOutExpo",  "InBack",       "OutBack",   "InOutBack",  "InElastic",    "OutElastic",
      "InOutElastic", "InBounce", "OutBounce",   "InOutBounce"};

  static float Pow(float v, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= v;
    return r;
  }
  // Four arcs of one parabola, shifted so that neighbours meet at 1. The second has its low point,
  // 0.75, at t = 1.5 / 2.75, so t = 0.5 gives about 0.766.
  static float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
  }
};

}  // namespace platform

#pragma once
// The colours a text takes in one look of a button (enabled or disabled): its own colour, the
// colour of its outlines and the colour of its shadows.

#include "platform/Math.h"

namespace SUIFW {

struct STextColorInfo {
  platform::Color textColor = platform::Color::White();
  platform::Color outlineColor = platform::Color::Black();
  platform::Color shadowColor{0, 0, 0, 0.5f};
  bool operator==(const STextColorInfo&) const = default;
};

}  // namespace SUIFW

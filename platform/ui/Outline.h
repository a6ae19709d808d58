#pragma once
// A stroke around the glyphs of the Text on the same object, in the effect colour and as wide as
// the larger component of the effect distance. Only the first enabled outline counts.

#include <algorithm>
#include <cmath>

#include "platform/ui/Shadow.h"

namespace platform {

class Outline : public Copyable<Outline, Shadow> {
public:
  Outline() : Copyable<Outline, Shadow>(Color::Black(), Vec2{1, 1}) {}
  // The stroke width in canvas units.
  float Width() const {
    Vec2 d = EffectDistance();
    return std::max(std::fabs(d.x), std::fabs(d.y));
  }
};

}  // namespace platform

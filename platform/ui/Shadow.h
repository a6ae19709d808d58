#pragma once
// A drop shadow under the Text on the same object: a copy of the text in the effect colour,
// moved by the effect distance (x right, y up: (1, -1) falls down-right). The Text reads it when
// it draws; only the first enabled shadow counts. Outline derives from it, so code that recolours
// "every shadow" of a text reaches its outlines too, as widget colour helpers expect.

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class Shadow : public Copyable<Shadow> {
public:
  Shadow() = default;

  Color EffectColor() const { return _color; }
  void SetEffectColor(Color c) { _color = c; }
  // Offset (shadow) or stroke width (outline, the larger component), canvas units.
  Vec2 EffectDistance() const { return _distance; }
  void SetEffectDistance(Vec2 d) { _distance = d; }

protected:
  Shadow(Color color, Vec2 distance) : _color(color), _distance(distance) {}

private:
  Color _color{0, 0, 0, 0.5f};
  Vec2 _distance{1, -1};
};

}  // namespace platform

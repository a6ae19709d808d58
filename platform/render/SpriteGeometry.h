#pragma once
// The quads a sprite is drawn with: simple (one quad, optionally fitted to the sprite's aspect),
// sliced (9-slice: corners keep their size, edges stretch along one axis, the centre along both)
// and filled (a horizontal bar growing from the left by a fill amount).

#include "platform/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };

struct SpriteDrawOptions {
  ImageType type = ImageType::Simple;
  float fillAmount = 1;        // Filled: 0..1 of the width, from the left
  bool preserveAspect = false;  // Simple and Filled: fit the sprite's aspect inside dst, centred
  bool fillCenter = true;       // Sliced: draw the middle part
};

class SpriteGeometry {
public:
  // Appends the quads of `sprite` drawn into `dst` (local units, y up) to `out`, in white.
  static void Build(const Sprite& sprite, Rect dst, const SpriteDrawOptions& options, Mesh& out);
  // The largest rectangle with the aspect of `size` centred inside `dst`.
  static Rect FitAspect(Vec2 size, Rect dst);
};

}  // namespace platform

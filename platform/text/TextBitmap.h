#pragma once
// A rasterised text: RGBA pixels and where they go in the text's box.
//
// Pixels are bytes R, G, B, A in memory (SDL_PIXELFORMAT_RGBA32), rows top first, no padding, with
// straight (not premultiplied) alpha, ready for a texture drawn with SDL_BLENDMODE_BLEND. A fade
// of the whole text is best done with the texture's alpha modulation rather than a new bitmap.

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace platform {

struct TextBitmap {
  int width = 0;   // pixels
  int height = 0;  // pixels
  std::vector<uint8_t> pixels;
  float scale = 1;  // pixels per canvas unit: the bitmap covers width/scale by height/scale units
  // Top-left corner of the bitmap from the box's top-left corner, canvas units, y down. Negative or
  // past the box when the text overflows or the outline and shadow reach outside.
  Vec2 offset;
  uint64_t id = 0;  // unique per rasterisation, so a texture made from it can be reused by id

  // Size in canvas units.
  Vec2 Size() const { return {width / scale, height / scale}; }
  // The bitmap's rectangle for a box given in layout space (lower-left corner, y up).
  Rect PlaceIn(Rect box) const {
    return {box.x + offset.x, box.yMax() - offset.y - height / scale, width / scale, height / scale};
  }
  // The four bytes of pixel (x, y); the caller keeps x and y inside the bitmap.
  const uint8_t* At(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
  size_t Bytes() const { return pixels.size(); }
};

}  // namespace platform

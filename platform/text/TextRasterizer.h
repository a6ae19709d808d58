#pragma once
// Draws a laid-out text into one RGBA bitmap: anti-aliased glyphs in their run colours over the
// outline (the glyphs stroked by the font, the distance rounded to whole pixels) over the shadow
// (the outlined shape moved by the shadow offset).

#include "platform/text/FontSource.h"
#include "platform/text/TextBitmap.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextStyle.h"

namespace platform {

class TextRasterizer {
public:
  // The bitmap of `layout` with the effects of `style` (at the layout's scale); 0x0 when nothing
  // is visible. Its id is left at 0 for the caller to assign.
  static TextBitmap Rasterize(const TextLayout& layout, const TextStyle& style, FontSource& font);
};

}  // namespace platform

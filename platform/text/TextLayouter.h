#pragma once
// Breaks styled runs into lines and places them in a box. Chinese and Japanese text may break
// between any two characters, Latin words break at spaces (and after hyphens), "\n" always breaks,
// and a line does not start with closing punctuation (nor end with opening punctuation) when the
// previous character can move down with it. A word longer than the box breaks between characters.

#include <vector>

#include "platform/Math.h"
#include "platform/text/FontSource.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextStyle.h"

namespace platform {

class TextLayouter {
public:
  // Lays `runs` out in a box of `box` canvas units rasterised at `scale` pixels per unit.
  // A box side of zero or less is unbounded (no wrapping, no truncation on that side).
  static TextLayout Layout(const std::vector<TextRun>& runs, const TextStyle& style, Vec2 box,
                           float scale, FontSource& font);

  // True when no line may start with `cp` (closing punctuation).
  static bool IsNoStart(char32_t cp);
  // True when no line may end with `cp` (opening punctuation).
  static bool IsNoEnd(char32_t cp);
  // True for ideographs, kana, hangul and full-width forms: a line may break on either side.
  static bool IsCjk(char32_t cp);
};

}  // namespace platform

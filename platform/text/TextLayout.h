#pragma once
// The result of laying out a text in its box: lines, the styled pieces of text on them, and the
// sizes layout groups and content size fitters ask for.
//
// Units: positions are whole pixels of the rasterised text (canvas units times the request's scale),
// measured from the box's top-left corner with y growing downwards, as bitmaps are written.
// The preferred size is in canvas units.

#include <string>
#include <vector>

#include "platform/Math.h"

namespace platform {

// The characters of one run that landed on one line.
struct TextFragment {
  std::string text;   // UTF-8, without the line's trailing spaces
  int x = 0;          // pen position where the text starts
  int baseline = 0;   // baseline of the fragment's line
  int width = 0;      // sum of the characters' advances
  int pixelSize = 0;  // font size in pixels
  bool bold = false;
  Color color;
};

struct TextLine {
  int x = 0;         // left edge of the line's text, after alignment
  int top = 0;       // top of the line's glyph box
  int baseline = 0;
  int width = 0;     // without trailing spaces
  int height = 0;    // ascent plus descent of the largest face on the line
  size_t firstFragment = 0;
  size_t fragmentCount = 0;
};

struct TextLayout {
  float scale = 1;    // pixels per canvas unit
  int fontSize = 0;   // base size used, canvas units (smaller than asked when best fit shrank it)
  std::vector<TextLine> lines;  // the visible lines, top to bottom
  std::vector<TextFragment> fragments;
  // Width of the longest line without wrapping, and height of all lines wrapped at the box width
  // (before truncation), in canvas units.
  float preferredWidth = 0;
  float preferredHeight = 0;
  bool truncated = false;  // lines were dropped because the box is too low

  // The preferred width and height together.
  Vec2 PreferredSize() const { return {preferredWidth, preferredHeight}; }
  // True when nothing would be drawn.
  bool Empty() const { return fragments.empty(); }
};

}  // namespace platform

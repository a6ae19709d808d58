#pragma once
// The rich-text tags of UI texts: <color=#rrggbb>, <color=#rrggbbaa>, <size=n> and <b>, each with
// its closing tag, nested in any order. A tag that is unknown, malformed or never closed stays in
// the text as written, so a stray "<" or a typo shows up on screen instead of eating the text.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/text/TextStyle.h"

namespace platform {

// A stretch of text drawn in one style.
struct TextRun {
  std::string text;  // UTF-8
  Color color;
  int size = 0;  // canvas units
  bool bold = false;
  bool operator==(const TextRun&) const = default;
};

class RichText {
public:
  // Splits `text` into runs, starting from the style's colour, size and boldness. With rich text
  // off the whole text is one run. Adjacent runs always differ in style; empty text gives no runs.
  static std::vector<TextRun> Parse(std::string_view text, const TextStyle& style);
};

}  // namespace platform

#pragma once
// How a text is to be drawn: size, colour, alignment in its box, wrapping, overflow, best fit and
// the outline and shadow effects. The Text component keeps one and hands it to the TextEngine.

#include "platform/Math.h"

namespace platform {

// Where the block of lines sits in its box: upper/middle/lower by left/center/right.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// Wrap: lines break at the box width. Overflow: lines only break at "\n" and may stick out.
enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate: lines that do not fit the box height are dropped. Overflow: they stick out.
enum class VerticalWrapMode { Truncate, Overflow };

struct TextOutline {
  bool on = false;
  Color color = Color::Black();
  float distance = 1;  // canvas units
  constexpr bool operator==(const TextOutline&) const = default;
};

struct TextShadow {
  bool on = false;
  Color color = {0, 0, 0, 0.5f};
  Vec2 offset = {1, -1};  // canvas units, x right and y up as the UI's positions: (1,-1) is down-right
  constexpr bool operator==(const TextShadow&) const = default;
};

struct TextStyle {
  int fontSize = 28;  // canvas units
  Color color = Color::White();
  bool bold = false;
  bool richText = true;  // honour <color>, <size> and <b> tags; off: tags are plain text
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;  // multiplier of the line height between baselines
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  // Shrinks the font size (and every <size> in proportion) down to bestFitMinSize until the text
  // fits its box; fontSize is the largest size tried.
  bool bestFit = false;
  int bestFitMinSize = 10;
  TextOutline outline;
  TextShadow shadow;
  constexpr bool operator==(const TextStyle&) const = default;
};

}  // namespace platform

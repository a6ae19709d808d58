#pragma once
// What layout and rasterisation need from a font: metrics, advances and coverage masks of a
// string, at a pixel size, regular or bold. FontLibrary serves them from SDL_ttf; tests use a font
// of fixed boxes so that positions can be checked to the pixel.

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

struct FaceMetrics {
  int ascent = 0;    // pixels above the baseline
  int descent = 0;   // pixels below the baseline (positive)
  int lineSkip = 0;  // distance between the baselines of two lines at spacing 1
};

// Anti-aliased coverage of a rendered string, one byte per pixel (0..255), rows top first.
struct CoverageMask {
  int width = 0;
  int height = 0;
  int left = 0;  // x of column 0 from the pen start (negative when a glyph reaches left of the pen)
  int top = 0;   // y of row 0 from the baseline, downwards (usually minus the ascent)
  std::vector<uint8_t> alpha;
  // Coverage of pixel (x, y), inside the mask.
  uint8_t At(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

class FontSource {
public:
  virtual ~FontSource() = default;
  // False when no font could be loaded: text then lays out empty and draws nothing.
  virtual bool Available() = 0;
  // Metrics of the face at this pixel size.
  virtual FaceMetrics Metrics(int pixelSize, bool bold) = 0;
  // Horizontal advance of one character, in pixels.
  virtual int Advance(char32_t cp, int pixelSize, bool bold) = 0;
  // Renders a single line of UTF-8 text (no line breaks) as coverage; empty mask on failure.
  // With `outline` > 0 the glyphs are stroked that many pixels wider on every side, in place.
  virtual CoverageMask Render(std::string_view utf8, int pixelSize, bool bold, int outline) = 0;
};

}  // namespace platform

#pragma once
// A font of plain boxes with round metrics, so layout and raster tests can name exact pixels.
// At pixel size s: CJK characters advance s, everything else s/2; ascent 0.8 s, descent 0.2 s,
// line skip 1.2 s. A character's box covers its advance minus one pixel on each side, from the
// ascent down to the baseline, fully opaque; spaces draw nothing. An outline of o pixels is the
// box grown by o on every side.

#include <string>

#include "platform/text/FontSource.h"
#include "platform/text/TextLayouter.h"
#include "platform/base/Utf8.h"

namespace iqtest {

class FakeFont : public platform::FontSource {
public:
  bool available = true;
  int renders = 0;  // calls of Render

  bool Available() override { return available; }
  platform::FaceMetrics Metrics(int px, bool) override { return {px * 8 / 10, px * 2 / 10, px * 12 / 10}; }
  int Advance(char32_t cp, int px, bool) override { return platform::TextLayouter::IsCjk(cp) ? px : px / 2; }
  platform::CoverageMask Render(std::string_view utf8, int px, bool bold, int outline) override {
    ++renders;
    const auto m = Metrics(px, bold);
    platform::CoverageMask mask;
    const std::u32string cps = platform::Utf8::Decode(utf8);
    for (char32_t cp : cps) mask.width += Advance(cp, px, bold);
    mask.width += 2 * outline;
    mask.height = m.ascent + m.descent + 2 * outline;
    mask.left = -outline;
    mask.top = -m.ascent - outline;
    mask.alpha.assign(static_cast<size_t>(mask.width) * mask.height, 0);
    int pen = outline;
    for (char32_t cp : cps) {
      const int adv = Advance(cp, px, bold);
      if (cp != ' ') {
        for (int y = 0; y < m.ascent + 2 * outline; ++y) {
          for (int x = pen + 1 - outline; x < pen + adv - 1 + outline; ++x) {
            mask.alpha[static_cast<size_t>(y) * mask.width + x] = 255;
          }
        }
      }
      pen += adv;
    }
    return mask;
  }
};

}  // namespace iqtest

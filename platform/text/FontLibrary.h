#pragma once
// The fonts texts are drawn with, served from SDL_ttf. The font file is, in order: the one given
// here (a setting), the IQ_FONT environment variable, or the system's CJK font found through
// fontconfig. A configured file that cannot be opened logs one error and the system font is used;
// with no font at all one error is logged and texts draw nothing.
//
// Faces are opened per pixel size (and outline width) and cached, the file read once; bold uses
// the family's bold face when one is installed and SDL_ttf's synthetic bold otherwise. Outlines
// are FreeType's stroker through TTF_SetFontOutline: round joins at any width.

#include <memory>
#include <string>

#include "platform/text/FontSource.h"

namespace platform {

class FontLibrary : public FontSource {
public:
  // `fontFile` empty: IQ_FONT, then fontconfig. Nothing is loaded before the first use.
  explicit FontLibrary(std::string fontFile = {});
  ~FontLibrary() override;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool Available() override;
  FaceMetrics Metrics(int pixelSize, bool bold) override;
  int Advance(char32_t cp, int pixelSize, bool bold) override;
  CoverageMask Render(std::string_view utf8, int pixelSize, bool bold, int outline) override;

  // The font file in use (loads it first); empty when there is none.
  const std::string& FontPath();
  // Whether bold comes from a real bold face rather than synthetic emboldening.
  bool HasBoldFace();

private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform

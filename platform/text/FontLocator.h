#pragma once
// Finds font files through fontconfig, so the game uses whatever CJK font the system has
// (WenQuanYi Micro Hei, Noto Sans CJK, ...) without shipping one.

#include <string>

namespace platform {

// A face inside a font file (.ttc collections hold several).
struct FontFace {
  std::string path;  // empty: none found
  int index = 0;
  std::string family;
  // True when a file was found.
  bool Found() const { return !path.empty(); }
};

class FontLocator {
public:
  // The best installed face for Chinese text; not found when no installed face covers Chinese.
  static FontFace FindCjk();
  // Any installed face at all, for when nothing covers Chinese.
  static FontFace FindAny();
  // A real bold face of `regular`'s family, when one is installed (otherwise bold is synthesised).
  static FontFace FindBold(const FontFace& regular);
};

}  // namespace platform

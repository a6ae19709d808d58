#include "platform/text/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>


namespace platform {

namespace {

// Families we prefer for the game's Chinese text, best first; fontconfig fills in the rest.
constexpr const char* PreferredCjk = "WenQuanYi Micro Hei,Noto Sans CJK SC,Noto Sans SC,sans-serif:lang=zh-cn";
constexpr FcChar32 ProbeCharacter = 0x4E2D;  // 中

bool Init() {
  static const bool ok = [] {
    if (FcInit() != FcTrue) return false;
    // Hands fontconfig's configuration back at exit, so leak checkers see only our own leaks.
    std::atexit(FcFini);
    return true;
  }();
  return ok;
}

FontFace FaceOf(FcPattern* font) {
  FontFace face;
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return face;
  face.path = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
  FcChar8* family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch && family) {
    face.family = reinterpret_cast<const char*>(family);
  }
  return face;
}

bool Covers(FcPattern* font, FcChar32 cp) {
  FcCharSet* set = nullptr;
  return FcPatternGetCharSet(font, FC_CHARSET, 0, &set) == FcResultMatch && set && FcCharSetHasChar(set, cp);
}

// Patterns are prepared the way fontconfig's own tools do before matching.
FcPattern* Prepared(FcPattern* pattern) {
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

}  // namespace

FontFace FontLocator::FindCjk() {
  FontFace face;
  if (!Init()) return face;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(PreferredCjk));
  if (!pattern) return face;
  Prepared(pattern);
  FcResult result = FcResultNoMatch;
  // Sorted candidates: the first one that really has Chinese glyphs wins.
  FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  if (set) {
    for (int i = 0; i < set->nfont && !face.Found(); ++i) {
      if (Covers(set->fonts[i], ProbeCharacter)) face = FaceOf(set->fonts[i]);
    }
    FcFontSetDestroy(set);
  }
  FcPatternDestroy(pattern);
  return face;
}

FontFace FontLocator::FindAny() {
  FontFace face;
  if (!Init()) return face;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  if (!pattern) return face;
  Prepared(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    face = FaceOf(match);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return face;
}

FontFace FontLocator::FindBold(const FontFace& regular) {
  FontFace face;
  if (!Init() || regular.family.empty()) return face;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(regular.family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
  Prepared(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    int weight = 0;
    const FontFace candidate = FaceOf(match);
    // fontconfig always answers; only a face of the same family that is really bold will do.
    if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch && weight >= FC_WEIGHT_BOLD &&
        candidate.family == regular.family &&
        (candidate.path != regular.path || candidate.index != regular.index)) {
      face = candidate;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return face;
}

}  // namespace platform

#include "platform/text/FontLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "platform/base/Log.h"
#include "platform/text/FontLocator.h"
#include "platform/base/Utf8.h"

namespace platform {

namespace {

// Open faces kept at once; a screen uses a handful of sizes and outlines, best fit a few more.
constexpr size_t MaxFaces = 48;
constexpr int MaxOutline = 63;

struct FontData {
  FontFace face;
  std::vector<char> bytes;
  bool Loaded() const { return !bytes.empty(); }
};

struct Face {
  TTF_Font* font = nullptr;
  FaceMetrics metrics;
  int height = 0;  // SDL_ttf's line height: the height of every rendered surface
  std::unordered_map<char32_t, int> advances;
  uint64_t lastUse = 0;
};

TTF_Font* Open(const FontData& data, int pixelSize) {
  SDL_RWops* rw = SDL_RWFromConstMem(data.bytes.data(), static_cast<int>(data.bytes.size()));
  if (!rw) return nullptr;
  return TTF_OpenFontIndexRW(rw, 1, pixelSize, data.face.index);
}

// Reads the whole file and checks that SDL_ttf takes it; false (and no data) otherwise.
bool Load(const FontFace& face, FontData& out, std::string& why) {
  std::ifstream in(face.path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size <= 0 || size > (std::streamoff{1} << 30)) {
    why = "cannot be read";
    return false;
  }
  out.face = face;
  out.bytes.resize(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(out.bytes.data(), size)) out.bytes.clear();
  TTF_Font* probe = out.bytes.empty() ? nullptr : Open(out, 16);
  if (!probe) {
    why = Cat("is not a font SDL_ttf can open (", TTF_GetError(), ")");
    out.bytes.clear();
    return false;
  }
  TTF_CloseFont(probe);
  return true;
}

}  // namespace

struct FontLibrary::Impl {
  std::string requested;
  bool resolved = false;
  bool ttfReady = false;
  FontData regular;
  FontData bold;  // empty: synthetic bold
  std::unordered_map<int, Face> faces;  // key: see Key()
  uint64_t clock = 0;
  bool openErrorLogged = false;

  ~Impl() {
    for (auto& [key, face] : faces) TTF_CloseFont(face.font);
    if (ttfReady) TTF_Quit();
  }

  void Resolve() {
    if (resolved) return;
    resolved = true;
    ttfReady = TTF_Init() == 0;
    if (!ttfReady) {
      Log::Error(Cat("Text: SDL_ttf failed to start (", TTF_GetError(), "); texts will not be drawn"));
      return;
    }
    std::string why;
    const char* env = std::getenv("IQ_FONT");
    const std::string configured = !requested.empty() ? requested : (env ? env : "");
    if (!configured.empty()) {
      const char* from = !requested.empty() ? "the font setting" : "IQ_FONT";
      if (Load({configured, 0, ""}, regular, why)) return;  // an explicit file: no bold lookup
      Log::Error(Cat("Text: the font file '", configured, "' from ", from, " ", why,
                     "; using the system font instead"));
    }
    const FontFace cjk = FontLocator::FindCjk();
    if (cjk.Found() && Load(cjk, regular, why)) {
      const FontFace boldFace = FontLocator::FindBold(cjk);
      if (boldFace.Found()) Load(boldFace, bold, why);
      return;
    }
    const FontFace any = FontLocator::FindAny();
    if (any.Found() && Load(any, regular, why)) {
      Log::Error(Cat("Text: no installed font covers Chinese (install fonts-wqy-microhei or set IQ_FONT); "
                     "using '", any.path, "', Chinese characters will show as boxes"));
      const FontFace boldFace = FontLocator::FindBold(any);
      if (boldFace.Found()) Load(boldFace, bold, why);
      return;
    }
    Log::Error("Text: no font found (install fonts-wqy-microhei or set IQ_FONT); texts will not be drawn");
  }

  static int Key(int pixelSize, bool bold, int outline) { return (pixelSize * 2 + (bold ? 1 : 0)) * (MaxOutline + 1) + outline; }

  // The face at this size and outline width, opened on first use; null without a font.
  Face* Get(int pixelSize, bool wantBold, int outline) {
    Resolve();
    if (!regular.Loaded() || pixelSize <= 0 || pixelSize > 4096) return nullptr;
    outline = std::clamp(outline, 0, MaxOutline);
    const int key = Key(pixelSize, wantBold, outline);
    auto it = faces.find(key);
    if (it != faces.end()) {
      it->second.lastUse = ++clock;
      return &it->second;
    }
    if (faces.size() >= MaxFaces) {
      auto oldest = std::min_element(faces.begin(), faces.end(), [](const auto& a, const auto& b) {
        return a.second.lastUse < b.second.lastUse;
      });
      TTF_CloseFont(oldest->second.font);
      faces.erase(oldest);
    }
    const bool realBold = wantBold && bold.Loaded();
    TTF_Font* font = Open(realBold ? bold : regular, pixelSize);
    if (!font) {
      if (!openErrorLogged) Log::Error(Cat("Text: cannot open the font at ", pixelSize, " px (", TTF_GetError(), ")"));
      openErrorLogged = true;
      return nullptr;
    }
    if (wantBold && !realBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    // Layout adds up advances character by character; without kerning the rendered strings are
    // exactly that wide, so styled pieces of one line join without gaps or overlaps.
    TTF_SetFontKerning(font, 0);
    Face face;
    face.font = font;
    face.metrics.ascent = TTF_FontAscent(font);
    face.metrics.descent = -TTF_FontDescent(font);
    face.metrics.lineSkip = TTF_FontLineSkip(font);
    face.height = TTF_FontHeight(font);
    face.lastUse = ++clock;
    return &faces.emplace(key, std::move(face)).first->second;
  }
};

FontLibrary::FontLibrary(std::string fontFile) : _impl(std::make_unique<Impl>()) {
  _impl->requested = std::move(fontFile);
}

FontLibrary::~FontLibrary() = default;

bool FontLibrary::Available() {
  _impl->Resolve();
  return _impl->regular.Loaded();
}

const std::string& FontLibrary::FontPath() {
  static const std::string none;
  return Available() ? _impl->regular.face.path : none;
}

bool FontLibrary::HasBoldFace() {
  _impl->Resolve();
  return _impl->bold.Loaded();
}

FaceMetrics FontLibrary::Metrics(int pixelSize, bool bold) {
  Face* face = _impl->Get(pixelSize, bold, 0);
  return face ? face->metrics : FaceMetrics{};
}

int FontLibrary::Advance(char32_t cp, int pixelSize, bool bold) {
  Face* face = _impl->Get(pixelSize, bold, 0);
  if (!face) return 0;
  auto it = face->advances.find(cp);
  if (it != face->advances.end()) return it->second;
  // The width a character adds to a rendered string: "cc" minus "c" cancels the ink overhang of
  // the last glyph (and synthetic bold, which SDL_ttf shapes with the regular advances).
  std::string one;
  Utf8::Append(one, cp);
  const std::string two = one + one;
  int w1 = 0, w2 = 0, h = 0;
  int advance = 0;
  if (TTF_SizeUTF8(face->font, one.c_str(), &w1, &h) == 0 && TTF_SizeUTF8(face->font, two.c_str(), &w2, &h) == 0) {
    advance = std::max(0, w2 - w1);
  }
  face->advances.emplace(cp, advance);
  return advance;
}

CoverageMask FontLibrary::Render(std::string_view utf8, int pixelSize, bool bold, int outline) {
  CoverageMask mask;
  outline = std::clamp(outline, 0, MaxOutline);
  Face* plain = _impl->Get(pixelSize, bold, 0);
  if (!plain || utf8.empty()) return mask;
  const std::string text(utf8);

  // SDL_ttf starts the surface at the leftmost ink when the first glyph reaches left of the pen,
  // and grows it upwards when a glyph rises above the ascent. A stroked face draws the same glyphs
  // `outline` pixels further out on every side. All of this is read from the plain face before
  // the stroked one is opened, which may close others.
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  size_t pos = 0;
  const char32_t first = Utf8::Next(text, pos);
  const int left = TTF_GlyphMetrics32(plain->font, first, &minx, &maxx, &miny, &maxy, &advance) == 0 ? std::min(0, minx) : 0;
  int highest = 0;
  for (char32_t cp : Utf8::Decode(text)) {
    if (TTF_GlyphMetrics32(plain->font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) highest = std::max(highest, maxy);
  }
  const int ascent = plain->metrics.ascent;
  const int plainHeight = plain->height;

  Face* face = outline > 0 ? _impl->Get(pixelSize, bold, outline) : plain;
  if (!face) return mask;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(face->font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return mask;
  SDL_Surface* surface = rendered;
  if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
    surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return mask;
  }
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  mask.width = surface->w;
  mask.height = surface->h;
  mask.alpha.resize(static_cast<size_t>(mask.width) * mask.height);
  for (int y = 0; y < mask.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    uint8_t* out = mask.alpha.data() + static_cast<size_t>(y) * mask.width;
    for (int x = 0; x < mask.width; ++x) out[x] = static_cast<uint8_t>(row[x] >> 24);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);

  mask.left = left - outline;
  mask.top = -ascent - outline;
  const int expectedHeight = plainHeight + 2 * outline;
  if (mask.height > expectedHeight) mask.top -= std::clamp(highest - ascent, 0, mask.height - expectedHeight);
  return mask;
}

}  // namespace platform

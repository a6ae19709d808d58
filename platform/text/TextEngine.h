#pragma once
// The text engine: turns a text and its style into laid-out lines and an RGBA bitmap, for the Text
// component to draw. Both are cached by the whole request (text, style, box, scale), so a text that
// does not change is laid out and rasterised once, not every frame.
//
//   auto bitmap = TextEngine::Instance().Rasterize(text, style, boxSize, canvasToScreenScale);
//   if (bitmap) draw bitmap->pixels at bitmap->PlaceIn(box) (a texture keyed by bitmap->id)
//
// Sizes are canvas units; the scale is screen pixels per canvas unit, and glyphs are rasterised at
// size * scale so they stay crisp on a big window.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/text/FontSource.h"
#include "platform/text/LruCache.h"
#include "platform/text/TextBitmap.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextStyle.h"

namespace platform {

class TextEngine {
public:
  // The engine the game's texts share, on the system fonts (see FontLibrary).
  static TextEngine& Instance();

  // An engine on the system fonts: IQ_FONT, then fontconfig. Fonts load on first use.
  TextEngine();
  // An engine on the given fonts (tests use a font of fixed boxes).
  explicit TextEngine(std::unique_ptr<FontSource> fonts);
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // Draws with this font file from now on (empty: IQ_FONT, then the system font) and forgets every
  // cached text. A file that cannot be opened logs an error and the system font is used.
  void SetFontFile(std::string path);
  // Grows with every SetFontFile: texts drawn before it look different now.
  uint64_t FontChanges() const { return _fontChanges; }
  // The font file in use (loading it if needed); empty when there is none or fonts are not files.
  std::string FontFile();
  // False when no font could be loaded: texts then lay out empty and draw nothing.
  bool HasFont();

  // Lines and pieces of `text` in a box of `box` canvas units (a side <= 0 is unbounded); cached.
  std::shared_ptr<const TextLayout> Layout(std::string_view text, const TextStyle& style, Vec2 box, float scale = 1);
  // The bitmap of `text` with its effects; null when nothing is visible. Cached.
  std::shared_ptr<const TextBitmap> Rasterize(std::string_view text, const TextStyle& style, Vec2 box, float scale = 1);
  // Width of the longest unwrapped line and height of the text wrapped at `boxWidth`, canvas units.
  Vec2 PreferredSize(std::string_view text, const TextStyle& style, float boxWidth, float scale = 1);

  // Bounds the bitmap cache (default 512 bitmaps, 32 MB of pixels); the layout cache follows the count.
  void SetCacheLimits(size_t maxBitmaps, size_t maxBytes);
  // Forgets every cached layout and bitmap.
  void ClearCache();
  // How many bitmaps were rasterised (cache misses) and how many layouts computed, since creation.
  uint64_t Rasterizations() const { return _rasterizations; }
  uint64_t Layouts() const { return _layouts; }
  // Bitmaps held by the cache, and their pixel bytes (plus keys).
  size_t CachedBitmaps() const { return _bitmaps.Size(); }
  size_t CachedBytes() const { return _bitmaps.Cost(); }

private:
  std::unique_ptr<FontSource> _fonts;
  bool _systemFonts = false;  // _fonts is a FontLibrary
  LruCache<std::shared_ptr<const TextLayout>> _layoutCache;
  LruCache<std::shared_ptr<const TextBitmap>> _bitmaps;
  uint64_t _rasterizations = 0;
  uint64_t _layouts = 0;
  uint64_t _nextId = 0;
  uint64_t _fontChanges = 0;
};

}  // namespace platform

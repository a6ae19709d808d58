/*
 * Serves text requests from two caches keyed by the bytes of the request, and does the work on a
 * miss: Rasterize takes its lines from Layout, which parses the tags and places the pieces, then
 * has them drawn. Keys leave out the font, so changing it must clear both caches. Results are
 * shared pointers, so one that a caller holds outlives its eviction.
 */
#include "platform/text/TextEngine.h"

#include <cstring>

#include "platform/text/FontLibrary.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayouter.h"
#include "platform/text/TextRasterizer.h"

namespace platform {

namespace {

constexpr size_t DefaultMaxBitmaps = 512;
constexpr size_t DefaultMaxBytes = 32u << 20;
// Layouts are small; this bounds them when a screen churns through many strings.
constexpr size_t MaxLayoutBytes = 8u << 20;

// Copies the raw bytes of `value`, so T must be trivially copyable and free of padding, whose
// bytes could differ between equal values.
template <class T>
void Put(std::string& key, const T& value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  key.append(bytes, sizeof(T));
}

void Put(std::string& key, const Color& c) {
  Put(key, c.r), Put(key, c.g), Put(key, c.b), Put(key, c.a);
}

// Everything that changes where characters go (colours too: the layout's pieces carry them).
std::string LayoutKey(std::string_view text, const TextStyle& s, Vec2 box, float scale) {
  std::string key;
  key.reserve(text.size() + 96);
  // The length goes first so that the text's bytes cannot be taken for the fields after them.
  Put(key, text.size());
  key.append(text);
  Put(key, s.fontSize);
  Put(key, s.color);
  Put(key, s.bold);
  Put(key, s.richText);
  Put(key, s.alignment);
  Put(key, s.lineSpacing);
  Put(key, s.horizontalOverflow);
  Put(key, s.verticalOverflow);
  Put(key, s.bestFit);
  Put(key, s.bestFitMinSize);
  Put(key, box.x), Put(key, box.y), Put(key, scale);
  return key;
}

// Effects are added only here, so texts that differ just in outline or shadow share one layout.
// The details of an effect that is off stay out of the key, so changing them still hits.
std::string BitmapKey(std::string_view text, const TextStyle& s, Vec2 box, float scale) {
  std::string key = LayoutKey(text, s, box, scale);
  Put(key, s.outline.on);
  if (s.outline.on) Put(key, s.outline.color), Put(key, s.outline.distance);
  Put(key, s.shadow.on);
  if (s.shadow.on) Put(key, s.shadow.color), Put(key, s.shadow.offset.x), Put(key, s.shadow.offset.y);
  return key;
}

size_t LayoutCost(const TextLayout& layout) {
  size_t cost = sizeof(TextLayout) + layout.lines.size() * sizeof(TextLine);
  for (const TextFragment& f : layout.fragments) cost += sizeof(TextFragment) + f.text.size();
  return cost;
}

}  // namespace

TextEngine& TextEngine::Instance() {
  static TextEngine engine;
  return engine;
}

TextEngine::TextEngine() : TextEngine(std::make_unique<FontLibrary>()) { _systemFonts = true; }

TextEngine::TextEngine(std::unique_ptr<FontSource> fonts)
    : _fonts(std::move(fonts)),
      _layoutCache(DefaultMaxBitmaps, MaxLayoutBytes),
      _bitmaps(DefaultMaxBitmaps, DefaultMaxBytes) {}

TextEngine::~TextEngine() = default;

void TextEngine::SetFontFile(std::string path) {
  _fonts = std::make_unique<FontLibrary>(std::move(path));
  _systemFonts = true;
  ++_fontChanges;
  ClearCache();
}

std::string TextEngine::FontFile() {
  // The cast relies on the flag being set only where _fonts was made as a FontLibrary.
  return _systemFonts ? static_cast<FontLibrary&>(*_fonts).FontPath() : std::string();
}

bool TextEngine::HasFont() { return _fonts && _fonts->Available(); }

std::shared_ptr<const TextLayout> TextEngine::Layout(std::string_view text, const TextStyle& style, Vec2 box,
                                                     float scale) {
  // Written this way round to turn NaN into 1 as well as zero and negative scales.
  if (!(scale > 0)) scale = 1;
  const std::string key = LayoutKey(text, style, box, scale);
  if (const auto* hit = _layoutCache.Find(key)) return *hit;
  auto layout = std::make_shared<TextLayout>();
  layout->scale = scale;
  layout->fontSize = style.fontSize;
  // Without a font the layout has no fragments, and that empty result is cached too.
  if (HasFont()) *layout = TextLayouter::Layout(RichText::Parse(text, style), style, box, scale, *_fonts);
  ++_layouts;
  _layoutCache.Insert(key, layout, LayoutCost(*layout) + key.size());
  return layout;
}

std::shared_ptr<const TextBitmap> TextEngine::Rasterize(std::string_view text, const TextStyle& style, Vec2 box,
                                                        float scale) {
  if (!(scale > 0)) scale = 1;
  const std::string key = BitmapKey(text, style, box, scale);
  if (const auto* hit = _bitmaps.Find(key)) return *hit;
  std::shared_ptr<const TextBitmap> result;
  const auto layout = Layout(text, style, box, scale);
  if (!layout->Empty()) {
    auto bitmap = std::make_shared<TextBitmap>(TextRasterizer::Rasterize(*layout, style, *_fonts));
    ++_rasterizations;
    if (bitmap->width > 0) {
      // Ids start at 1, and ClearCache does not reset the counter, so they do not repeat after a
      // font change.
      bitmap->id = ++_nextId;
      result = std::move(bitmap);
    }
  }
  // Empty results are cached too, so an invisible text costs nothing per frame either.
  _bitmaps.Insert(key, result, (result ? result->Bytes() : 0) + key.size());
  // A 4096 by 2048 bitmap takes 33554432 bytes, the whole default bound, so with its key added it
  // is not kept; the caller still gets it here.
  return result;
}

// The zero height leaves the box unbounded downwards, so best fit shrinks for width alone.
Vec2 TextEngine::PreferredSize(std::string_view text, const TextStyle& style, float boxWidth, float scale) {
  return Layout(text, style, {boxWidth, 0}, scale)->PreferredSize();
}

void TextEngine::SetCacheLimits(size_t maxBitmaps, size_t maxBytes) {
  _bitmaps.SetLimits(maxBitmaps, maxBytes);
  _layoutCache.SetLimits(maxBitmaps, MaxLayoutBytes);
}

void TextEngine::ClearCache() {
  _bitmaps.Clear();
  _layoutCache.Clear();
}

}  // namespace platform

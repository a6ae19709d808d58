#pragma once
// A drawn text: a string (rich-text tags <color=#rrggbb>, <size=n> and <b> when rich text is on)
// laid out in its node's rectangle by the text engine, with the alignment, wrapping, line spacing
// and best fit of its style, and the Outline and Shadow components on the same object as effects.
//
// Drawing goes through the engine's cache: an unchanged text is neither laid out nor rasterised
// again, and its texture is uploaded once. The colour's alpha, the tint and canvas-group fades
// modulate the texture instead of asking for a new bitmap, so fading a text costs nothing. Glyphs
// are rasterised at the screen's pixels per canvas unit and placed on whole pixels, so text stays
// crisp on any window size.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/text/TextStyle.h"
#include "platform/ui/Graphic.h"

namespace platform {

class TextEngine;
class Texture;
struct TextBitmap;

class Text : public Copyable<Text, Graphic> {
public:
  // [SECTION] Content and style

  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  int FontSize() const { return _style.fontSize; }
  void SetFontSize(int size);
  bool Bold() const { return _style.bold; }
  void SetBold(bool on);
  TextAnchor Alignment() const { return _style.alignment; }
  void SetAlignment(TextAnchor anchor);
  HorizontalWrapMode HorizontalOverflow() const { return _style.horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode VerticalOverflow() const { return _style.verticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode mode);
  // Multiplier of the line height between baselines.
  float LineSpacing() const { return _style.lineSpacing; }
  void SetLineSpacing(float spacing);
  bool SupportRichText() const { return _style.richText; }
  void SetSupportRichText(bool on);
  // Best fit shrinks the font from FontSize() down to `minSize` until the text fits its box.
  bool BestFit() const { return _style.bestFit; }
  int BestFitMinSize() const { return _style.bestFitMinSize; }
  void SetBestFit(bool on, int minSize = 10);

  // The style the engine gets: this text's settings, its colour, and the effects on its object.
  TextStyle EffectiveStyle() const;

  // [SECTION] Graphic

  void Draw(DrawContext& ctx) override;
  // The unwrapped width of the text and its height wrapped at the node's width, canvas units.
  Vec2 PreferredSize() const override;
  // The version and the outline and shadow on the object, which the drawing reads.
  uint64_t DrawSignature() const override;

  // [SECTION] Engine

  // The engine every Text draws with (the shared one unless a test set another; null restores).
  static TextEngine& CurrentEngine();
  static void UseEngine(TextEngine* engine);
  // How many times this text took a new bitmap (its first draw and every visible change).
  uint64_t BitmapChanges() const { return _bitmapChanges; }

private:
  // Belongs to one component: a copy draws its own texture.
  struct DrawCache {
    std::shared_ptr<const TextBitmap> bitmap;
    std::shared_ptr<Texture> texture;
    uint64_t bitmapId = 0;
    DrawCache() = default;
    DrawCache(const DrawCache&) {}
    DrawCache& operator=(const DrawCache&) { return *this; }
  };
  struct PreferredCache {
    uint64_t version = 0;
    float width = -1;
    float scale = 0;
    Vec2 size{};
  };
  float LayoutScale() const;

  std::string _text;
  TextStyle _style;
  DrawCache _cache;
  mutable PreferredCache _preferred;
  float _lastScale = 0;  // pixels per unit of the last draw
  uint64_t _bitmapChanges = 0;
};

}  // namespace platform

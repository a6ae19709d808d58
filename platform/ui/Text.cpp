/*
 * Draws a string by asking the text engine for a bitmap, keeping it as a texture and placing it on
 * whole device pixels. Setters mark the component dirty, and its version then keys both the
 * preferred-size cache and the draw signature. Draw records the scale it ran at, and PreferredSize
 * measures at that scale, so layout and drawing agree. Outline and shadow are read from components
 * on the same object whenever a style is put together.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/render/DrawContext.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/text/TextBitmap.h"
#include "platform/text/TextEngine.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"

namespace platform {

namespace {
// Null means that no override is set. The pointer is not owned, so an engine given to UseEngine
// has to outlive its use here.
TextEngine*& EngineOverride() {
  static TextEngine* engine = nullptr;
  return engine;
}
}  // namespace

// [SECTION] Content and style

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  MarkDirty();
}

// Setters mark the text dirty only on a real change, so layout caches keyed on the version hold.
#define IQ_TEXT_SET(field, value) \
  do {                            \
    if (field == (value)) return; \
    field = (value);              \
    MarkDirty();                  \
  } while (0)

// The clamped size is what gets compared, so asking for 0 when the size is already 1 changes
// nothing.
void Text::SetFontSize(int size) { IQ_TEXT_SET(_style.fontSize, size > 0 ? size : 1); }
void Text::SetBold(bool on) { IQ_TEXT_SET(_style.bold, on); }
void Text::SetAlignment(TextAnchor anchor) { IQ_TEXT_SET(_style.alignment, anchor); }
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) { IQ_TEXT_SET(_style.horizontalOverflow, mode); }
void Text::SetVerticalOverflow(VerticalWrapMode mode) { IQ_TEXT_SET(_style.verticalOverflow, mode); }
void Text::SetLineSpacing(float spacing) { IQ_TEXT_SET(_style.lineSpacing, spacing); }
void Text::SetSupportRichText(bool on) { IQ_TEXT_SET(_style.richText, on); }

// Covers two fields with one check, so changing both marks the text dirty once. The stored minimum
// is at least 1.
void Text::SetBestFit(bool on, int minSize) {
  if (_style.bestFit == on && _style.bestFitMinSize == minSize) return;
  _style.bestFit = on;
  _style.bestFitMinSize = minSize > 0 ? minSize : 1;
  MarkDirty();
}

#undef IQ_TEXT_SET

// The first enabled Outline and the first enabled plain Shadow win; further ones of the same kind
// are ignored. Without an owner the style has no effects added.
TextStyle Text::EffectiveStyle() const {
  TextStyle style = _style;
  style.color = GetColor();
  GameObject* owner = GetGameObject();
  if (!owner) return style;
  for (Shadow* effect : owner->GetComponents<Shadow>()) {
    if (!effect->Enabled()) continue;
    // The Shadow lookup returns outlines too, so this cast has to come before the component is
    // treated as a plain shadow.
    if (auto* outline = dynamic_cast<Outline*>(effect)) {
      if (style.outline.on) continue;
      style.outline = {true, outline->EffectColor(), outline->Width()};
    } else if (!style.shadow.on) {
      style.shadow = {true, effect->EffectColor(), effect->EffectDistance()};
    }
  }
  return style;
}

// [SECTION] Graphic

void Text::Draw(DrawContext& ctx) {
  const float scale = ctx.PixelsPerUnit();
  // Recorded before the early return, so even an empty or fully transparent text gives LayoutScale
  // a real value.
  if (scale > 0) _lastScale = scale;
  const Color tint = DrawColor();
  if (_text.empty() || tint.a <= 0 || scale <= 0) return;
  const platform::Rect box = ctx.LocalRect();

  // The colour's alpha goes to the texture's modulation, not into the bitmap: a fade reuses it.
  TextStyle style = EffectiveStyle();
  style.color.a = 1;
  auto bitmap = CurrentEngine().Rasterize(_text, style, {box.width, box.height}, scale);
  if (!bitmap) return;
  // An unchanged id skips the upload. A missing texture also enters here, so a copied component,
  // whose cache starts empty, makes its own.
  if (bitmap->id != _cache.bitmapId || !_cache.texture) {
    if (_cache.texture) _cache.texture->Update(bitmap->width, bitmap->height, bitmap->pixels.data());
    else _cache.texture = Texture::FromRgba(bitmap->width, bitmap->height, bitmap->pixels.data());
    _cache.bitmapId = bitmap->id;
    _cache.bitmap = bitmap;
    ++_bitmapChanges;
  }
  if (!_cache.texture) return;

  // Whole device pixels for the bitmap's corner: one texel per pixel, no smearing.
  platform::Rect dst = bitmap->PlaceIn(box);
  const Transform2D toPixels = ctx.Fit().CanvasToPixels() * ctx.LocalToCanvas();
  // The distance to the nearest whole pixel is divided by the axis factor to get back to local
  // units: a corner at 10.3 pixels with a factor of 2 moves by -0.15. A rotated text is left where
  // it is, and a zero factor would divide by zero.
  if (toPixels.IsAxisAligned() && toPixels.a != 0 && toPixels.d != 0) {
    const Vec2 corner = toPixels.Apply({dst.x, dst.yMax()});
    dst.x += (std::round(corner.x) - corner.x) / toPixels.a;
    dst.y += (std::round(corner.y) - corner.y) / toPixels.d;
  }
  // The bitmap carries the colour already; only the tint's colour and the alpha multiply it.
  const Color t = TintColor();
  ctx.DrawTexture(*_cache.texture, {0, 0, 1, 1}, dst, {t.r, t.g, t.b, tint.a});
}

uint64_t Text::DrawSignature() const {
  FrameSignature sig;
  sig.Add(Version());
  const TextEngine& engine = CurrentEngine();
  // The address reveals a swap through UseEngine, which leaves the version of this text unchanged.
  sig.Add(static_cast<const void*>(&engine));
  sig.Add(engine.FontChanges());
  if (GameObject* owner = GetGameObject())
    for (const auto& c : owner->Components()) {
      auto* effect = dynamic_cast<const Shadow*>(c.get());
      if (!effect) continue;
      sig.Add(dynamic_cast<const Outline*>(effect) != nullptr);  // a stroke and a shadow draw differently
      sig.Add(effect->Enabled());
      sig.Add(effect->EffectColor());
      sig.AddExact(effect->EffectDistance().x);
      sig.AddExact(effect->EffectDistance().y);
    }
  return sig.Value();
}

// Prefers the scale of the last draw, then the screen's fit, then 1, so the result is above zero
// even before anything was drawn.
float Text::LayoutScale() const {
  if (_lastScale > 0) return _lastScale;
  const float fit = Screen::Fit().scale;
  return fit > 0 ? fit : 1;
}

Vec2 Text::PreferredSize() const {
  // Zero stands for no wrapping. A text that does not wrap thus keeps its cached size when its
  // node is resized.
  const float width = _style.horizontalOverflow == HorizontalWrapMode::Wrap && GetGameObject()
                          ? Rect().LocalRect().width
                          : 0;
  const float scale = LayoutScale();
  // A fresh cache cannot match, because its scale is 0 and LayoutScale is above zero.
  if (_preferred.version == Version() && _preferred.width == width && _preferred.scale == scale)
    return _preferred.size;
  // Starts from the plain style, so outline and shadow play no part in the measured size.
  TextStyle style = _style;
  style.color = GetColor();
  style.color.a = 1;  // as drawing asks, so an unwrapped text shares its layout with the drawing
  _preferred = {Version(), width, scale, CurrentEngine().PreferredSize(_text, style, width, scale)};
  return _preferred.size;
}

// [SECTION] Engine

TextEngine& Text::CurrentEngine() {
  TextEngine* engine = EngineOverride();
  return engine ? *engine : TextEngine::Instance();
}

void Text::UseEngine(TextEngine* engine) { EngineOverride() = engine; }

}  // namespace platform

/*
 * Draws the caret and the composition underline of a focused input field by laying out the field's
 * displayed text again and measuring how far the caret's prefix reaches. Layout results are in
 * pixels from the top left of the box, while drawing uses canvas units, so positions are divided
 * by the scale on the way out. DrawSignature covers the field state that Draw reads.
 */
#include "platform/ui/InputCaret.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/render/DrawContext.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/ShapeStyle.h"
#include "platform/text/TextEngine.h"
#include "platform/base/Utf8.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {
// Pixel width of the first `count` code points of `chars`. A trailing space counts: the probe
// character after the prefix keeps the layout from trimming it.
float PrefixPixels(const std::u32string& chars, size_t count, const TextStyle& style, float scale) {
  if (count == 0) return 0;
  std::string prefix;
  for (size_t i = 0; i < count && i < chars.size(); ++i) Utf8::Append(prefix, chars[i]);
  TextEngine& engine = Text::CurrentEngine();
  float probe = engine.PreferredSize("|", style, 0, scale).x;
  // Takes the probe's own width off again and turns units into pixels: 25 units with the probe, 5
  // for the probe alone and scale 2 give 40.
  return (engine.PreferredSize(prefix + "|", style, 0, scale).x - probe) * scale;
}
}  // namespace

void InputCaret::Draw(DrawContext& ctx) {
  InputField* field = _field.Get();
  Text* text = field ? field->TextComponent() : nullptr;
  // The caret measures within its own node's rectangle, so it must sit on the same object as the
  // field's Text. One left behind on an earlier Text draws nothing.
  if (!field || !text || text->GetGameObject() != GetGameObject() || !field->IsFocused()) return;
  const float scale = ctx.PixelsPerUnit();
  if (scale <= 0) return;
  const platform::Rect box = ctx.LocalRect();
  TextStyle style = text->EffectiveStyle();
  style.color.a = 1;  // as the Text asks, so the layout comes from the cache
  const std::string shown = field->DisplayText();
  const std::u32string chars = Utf8::Decode(shown);
  auto layout = Text::CurrentEngine().Layout(shown, style, {box.width, box.height}, scale);

  // The first line's box in pixels from the text box's top-left; an empty field uses the font
  // size and the alignment.
  float lineX = 0, lineTop = 0, lineHeight = static_cast<float>(style.fontSize) * scale;
  if (!layout->lines.empty()) {
    const TextLine& line = layout->lines.front();
    lineX = static_cast<float>(line.x);
    lineTop = static_cast<float>(line.top);
    lineHeight = static_cast<float>(line.height);
  } else {
    const int a = static_cast<int>(style.alignment);
    // The remainder picks the column and the quotient the row: value 4 gives half the width and
    // the vertical middle.
    lineX = (a % 3) * 0.5f * box.width * scale;
    lineTop = (a / 3) * 0.5f * (box.height * scale - lineHeight);
  }
  // Pixels count down from the top and canvas units count up: with yMax 40, top 10, height 40 and
  // scale 2 the line's bottom is 40 - 25 = 15.
  const float bottom = box.yMax() - (lineTop + lineHeight) / scale;
  const size_t caret = static_cast<size_t>(field->CaretPosition());
  const size_t compLength = Utf8::Decode(field->Composition()).size();

  ShapeStyle fill;
  fill.fill = field->CaretColor();
  if (compLength > 0) {
    // The displayed text has the composition spliced in at the caret: caret 2 with 3 composed code
    // points underlines 2 to 5, and the caret is drawn at 5.
    float x0 = PrefixPixels(chars, caret, style, scale), x1 = PrefixPixels(chars, caret + compLength, style, scale);
    // Two units thick, but at least one whole pixel when the scale is below 0.5.
    float thickness = std::max(1 / scale, 2.0f);
    ctx.DrawShape(fill, {box.x + (lineX + x0) / scale, bottom - thickness, (x1 - x0) / scale, thickness});
  }
  if (field->CaretVisible()) {
    float x = PrefixPixels(chars, caret + compLength, style, scale);
    ctx.DrawShape(fill, {box.x + (lineX + x) / scale, bottom, field->CaretWidth(), lineHeight / scale});
  }
}

uint64_t InputCaret::DrawSignature() const {
  FrameSignature sig;
  sig.Add(Version());
  InputField* field = _field.Get();
  sig.Add(static_cast<const void*>(field));
  // Draw shows nothing without focus, so typing state is left out and the signature stays steady.
  if (!field || !field->IsFocused()) return sig.Value();
  sig.Add(field->CaretVisible());
  sig.Add(field->CaretPosition());
  sig.Add(std::string_view(field->DisplayText()));
  sig.Add(std::string_view(field->Composition()));
  sig.Add(field->CaretColor());
  sig.AddExact(field->CaretWidth());
  if (Text* text = field->TextComponent()) sig.Add(text->DrawSignature());
  return sig.Value();
}

void InputCaret::RemapReferences(const CloneMap& map) {
  // Moves a cloned caret to the field the map gives; with the source's field, the node check in
  // Draw would stop it.
  if (InputField* f = _field.Get()) _field = map.Map(f);
}

}  // namespace platform

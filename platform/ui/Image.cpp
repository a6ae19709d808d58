/*
 * Holds an image's sprite together with its source and a flag for a failed load, and draws the
 * sprite or, without one, a styled shape. The setters that load by path or name all pass through
 * SetSprite, and changes to what is drawn mark the graphic dirty so cached drawings are renewed.
 */
#include "platform/ui/Image.h"

#include "platform/GameObject.h"
#include "platform/render/DrawContext.h"
#include "platform/render/SpriteLoader.h"

namespace platform {

// [SECTION] Sprite

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  _sprite = std::move(sprite);
  _source.clear();
  _missing = false;
  MarkDirty();
}

void Image::SetSpritePath(const std::string& path) {
  SetSprite(path.empty() ? nullptr : SpriteLoader::Load(path));
  // Source and flag are written after SetSprite because it resets both. An empty path leaves the
  // flag false, so the shape is drawn.
  _source = path;
  _missing = !path.empty() && !_sprite;
}

void Image::SetAtlasSprite(const std::string& atlasPath, const std::string& name) {
  SetSprite(SpriteLoader::LoadFromAtlas(atlasPath, name));
  _source = atlasPath + "#" + name;
  _missing = !_sprite;
}

Result<void> Image::TrySetSpriteSource(const std::string& source) {
  if (source.empty()) {
    SetSprite(nullptr);
    return {};
  }
  auto found = SpriteLoader::FindSource(source);
  SetSprite(found ? *found : nullptr);
  // Kept even when the lookup failed, so SpriteSource still tells what was asked for.
  _source = source;
  _missing = !found;
  if (!found) return Error{found.error()};
  return {};
}

void Image::SetNativeSize() {
  if (!_sprite || !GetGameObject()) return;
  Rect().SetSizeDelta(_sprite->NativeSize());
}

// [SECTION] Shape

void Image::SetGradient(Color from, Color to, GradientDirection direction) {
  _shape.fill = from;
  _shape.fill2 = to;
  _shape.gradient = direction;
  MarkDirty();
}

void Image::SetBorder(float width, Color color) {
  _shape.borderWidth = width;
  _shape.borderColor = color;
  MarkDirty();
}

// [SECTION] Graphic

void Image::Draw(DrawContext& ctx) {
  // Without this test a failed load, whose sprite is null, would fall through and draw the shape.
  if (_missing) return;
  platform::Rect dst = ctx.LocalRect();
  if (_sprite) {
    ctx.DrawSprite(*_sprite, dst, DrawColor(), _options);
    return;
  }
  // A shape bar keeps its rounded ends as it fills, like a pill that grows.
  if (_options.type == ImageType::Filled) dst.width *= Clamp01(_options.fillAmount);
  // The colour tints the fill; the border keeps its own colour and only fades with the alpha.
  Color tint = DrawColor();
  // Works on a copy, so the tint is not multiplied into the stored shape again with every draw.
  ShapeStyle style = _shape;
  auto mul = [](Color a, Color b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; };
  style.fill = mul(style.fill, tint);
  style.fill2 = mul(style.fill2, tint);
  style.borderColor.a *= tint.a;
  ctx.DrawShape(style, dst);
}

Vec2 Image::PreferredSize() const { return _sprite ? _sprite->NativeSize() : Vec2{}; }

}  // namespace platform

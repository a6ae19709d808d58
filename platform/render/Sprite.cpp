/*
 * Keeps a region in natural units beside a texture whose pixel size changes with its render scale;
 * SourceScale converts between the two whenever texture coordinates are asked for.
 */
#include "platform/render/Sprite.h"

namespace platform {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, SpriteBorder border, std::string name, float pixelsPerUnit)
    : _texture(std::move(texture)),
      _rect(rect),
      _border(border),
      _name(std::move(name)),
      _pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 1) {}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, std::string name, SpriteBorder border) {
  if (!texture) return nullptr;
  float s = texture->SourceScale();
  // An SVG 200 pixels wide at source scale 2 gives a rectangle 100 units wide.
  Rect r{0, 0, texture->Width() / s, texture->Height() / s};
  return std::make_shared<Sprite>(std::move(texture), r, border, std::move(name));
}

Rect Sprite::UvRect() const {
  if (!_texture || _texture->Width() <= 0 || _texture->Height() <= 0) return {0, 0, 1, 1};
  float s = _texture->SourceScale();
  float w = static_cast<float>(_texture->Width()), h = static_cast<float>(_texture->Height());
  // Computed on each call, so the result follows a re-rendered texture.
  return {_rect.x * s / w, _rect.y * s / h, _rect.width * s / w, _rect.height * s / h};
}

}  // namespace platform

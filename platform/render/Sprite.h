#pragma once
// A named region of a texture, with 9-slice borders. Rectangles and borders are in the image's
// natural units (PNG pixels, SVG user units), top-left origin, so an SVG texture can be rendered
// again at another scale without touching its sprites. One natural unit is one reference pixel
// on the canvas (pixels per unit 1) unless a sprite says otherwise.

#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace platform {

// 9-slice insets: the parts of the sprite that keep their size when it is stretched.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool operator==(const SpriteBorder&) const = default;
  constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
public:
  // A sprite over `rect` (natural units, top-left origin) of `texture`.
  Sprite(std::shared_ptr<Texture> texture, Rect rect, SpriteBorder border = {}, std::string name = {},
         float pixelsPerUnit = 1);
  // A sprite covering the whole texture.
  static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, std::string name = {},
                                       SpriteBorder border = {});

  const std::string& Name() const { return _name; }
  Texture* GetTexture() const { return _texture.get(); }
  const std::shared_ptr<Texture>& TexturePtr() const { return _texture; }
  // The region in natural units, top-left origin.
  Rect TextureRect() const { return _rect; }
  SpriteBorder Border() const { return _border; }
  void SetBorder(SpriteBorder border) { _border = border; }
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  // The size it is drawn at natively, in canvas units.
  Vec2 NativeSize() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }
  // The region as normalised texture coordinates: x,y = top-left uv, width,height = uv extent.
  Rect UvRect() const;

private:
  std::shared_ptr<Texture> _texture;
  Rect _rect;
  SpriteBorder _border;
  std::string _name;
  float _pixelsPerUnit;
};

}  // namespace platform

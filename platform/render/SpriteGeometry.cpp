/*
 * Turns a sprite and a target rectangle into textured quads appended to a mesh. Sliced sprites
 * with borders become a grid of up to nine quads; everything else becomes a single quad,
 * optionally fitted to the aspect and cut to the fill amount. An empty target adds nothing.
 */
#include "platform/render/SpriteGeometry.h"

#include <algorithm>

namespace platform {

Rect SpriteGeometry::FitAspect(Vec2 size, Rect dst) {
  if (size.x <= 0 || size.y <= 0 || dst.width <= 0 || dst.height <= 0) return dst;
  // The tighter axis decides: 100x50 in 200x200 gives min(2, 4) = 2, so 200x100 with 50 units free
  // above and below.
  float s = std::min(dst.width / size.x, dst.height / size.y);
  float w = size.x * s, h = size.y * s;
  return {dst.x + (dst.width - w) / 2, dst.y + (dst.height - h) / 2, w, h};
}

void SpriteGeometry::Build(const Sprite& sprite, Rect dst, const SpriteDrawOptions& options, Mesh& out) {
  if (dst.width <= 0 || dst.height <= 0) return;
  Rect uv = sprite.UvRect();
  float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  SpriteBorder border = sprite.Border();

  // With zero borders a sliced sprite falls through to the single quad, where preserveAspect
  // applies.
  if (options.type == ImageType::Sliced && !border.IsZero()) {
    Rect tr = sprite.TextureRect();
    float ppu = sprite.PixelsPerUnit();
    float l = border.left / ppu, r = border.right / ppu, b = border.bottom / ppu, t = border.top / ppu;
    // A rectangle smaller than its borders shrinks them evenly rather than folding them over.
    if (l + r > dst.width && l + r > 0) {
      // Borders 30 and 10 in a width of 20 give k = 0.5, so 15 and 5; the empty middle column is
      // skipped below.
      float k = dst.width / (l + r);
      l *= k;
      r *= k;
    }
    if (b + t > dst.height && b + t > 0) {
      float k = dst.height / (b + t);
      b *= k;
      t *= k;
    }
    // Taken from the unshrunk border, so a squeezed corner still shows all of its art.
    float lu = tr.width > 0 ? border.left / tr.width * uv.width : 0;
    float ru = tr.width > 0 ? border.right / tr.width * uv.width : 0;
    float bv = tr.height > 0 ? border.bottom / tr.height * uv.height : 0;
    float tv = tr.height > 0 ? border.top / tr.height * uv.height : 0;
    const float xs[4] = {dst.x, dst.x + l, dst.xMax() - r, dst.xMax()};
    const float us[4] = {u0, u0 + lu, u1 - ru, u1};
    const float ys[4] = {dst.y, dst.y + b, dst.yMax() - t, dst.yMax()};
    const float vs[4] = {v1, v1 - bv, v0 + tv, v0};  // texture rows run top-down, the canvas bottom-up
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        if (i == 1 && j == 1 && !options.fillCenter) continue;
        if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
        out.AddRect({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, us[i], vs[j + 1], us[i + 1], vs[j]);
      }
    }
    return;
  }

  Rect area = options.preserveAspect ? FitAspect(sprite.NativeSize(), dst) : dst;
  if (options.type == ImageType::Filled) {
    float amount = Clamp01(options.fillAmount);
    if (amount <= 0) return;
    // Width and u are cut by the same fraction, so the bar is uncovered rather than squeezed: 0.25
    // of 200 units draws 50 units showing the left quarter.
    area.width *= amount;
    u1 = u0 + uv.width * amount;
  }
  out.AddRect(area, u0, v0, u1, v1);
}

}  // namespace platform

#include "platform/text/TextRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  Box Grown(int r) const { return {x0 - r, y0 - r, x1 + r, y1 + r}; }
  Box Moved(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
  Box United(const Box& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
};

struct Placed {
  CoverageMask mask;
  int x = 0, y = 0;  // top-left in layout pixels
  Color color;
};

// A coverage plane the size of the bitmap.
struct Plane {
  int w = 0, h = 0;
  std::vector<uint8_t> v;
  Plane(int w_, int h_) : w(w_), h(h_), v(static_cast<size_t>(w_) * h_, 0) {}
  uint8_t* Row(int y) { return v.data() + static_cast<size_t>(y) * w; }
  const uint8_t* Row(int y) const { return v.data() + static_cast<size_t>(y) * w; }
};

// out = max(out, src moved by (dx, dy)).
void MaxShifted(Plane& out, const Plane& src, int dx, int dy) {
  const int xBegin = std::max(0, dx), xEnd = std::min(out.w, src.w + dx);
  for (int y = std::max(0, dy), yEnd = std::min(out.h, src.h + dy); y < yEnd; ++y) {
    uint8_t* o = out.Row(y);
    const uint8_t* s = src.Row(y - dy) - dx;
    for (int x = xBegin; x < xEnd; ++x) o[x] = std::max(o[x], s[x]);
  }
}

// Maximum of the plane and the mask placed with its top-left at (x, y).
void MaxMask(Plane& out, const CoverageMask& mask, int x, int y) {
  for (int my = 0; my < mask.height; ++my) {
    uint8_t* o = out.Row(y + my) + x;
    const uint8_t* m = mask.alpha.data() + static_cast<size_t>(my) * mask.width;
    for (int mx = 0; mx < mask.width; ++mx) o[mx] = std::max(o[mx], m[mx]);
  }
}

// x * y / 255, rounded, for x and y in 0..255.
constexpr uint32_t Mul255(uint32_t x, uint32_t y) {
  const uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); }

}  // namespace

TextBitmap TextRasterizer::Rasterize(const TextLayout& layout, const TextStyle& style, FontSource& font) {
  TextBitmap bitmap;
  bitmap.scale = layout.scale;
  const float scale = layout.scale;
  // Outlines are stroked by the font in whole pixels, at least one when asked for.
  const int outline = style.outline.on && style.outline.distance > 0
                          ? std::max(1, static_cast<int>(std::lround(style.outline.distance * scale)))
                          : 0;

  std::vector<Placed> glyphs;
  std::vector<Placed> outlines;
  Box shape;
  const auto place = [&](std::vector<Placed>& into, const TextFragment& f, int stroke) {
    CoverageMask mask = font.Render(f.text, f.pixelSize, f.bold, stroke);
    if (mask.width <= 0 || mask.height <= 0) return;
    Placed p{std::move(mask), 0, 0, f.color};
    p.x = f.x + p.mask.left;
    p.y = f.baseline + p.mask.top;
    shape = shape.United({p.x, p.y, p.x + p.mask.width, p.y + p.mask.height});
    into.push_back(std::move(p));
  };
  for (const TextFragment& f : layout.fragments) {
    place(glyphs, f, 0);
    if (outline > 0) place(outlines, f, outline);
  }
  if (glyphs.empty()) return bitmap;

  // The shadow offset is written y-up like UI positions; bitmaps run y-down.
  const int shadowDx = style.shadow.on ? static_cast<int>(std::lround(style.shadow.offset.x * scale)) : 0;
  const int shadowDy = style.shadow.on ? static_cast<int>(std::lround(-style.shadow.offset.y * scale)) : 0;
  const Box all = style.shadow.on ? shape.United(shape.Moved(shadowDx, shadowDy)) : shape;
  const int w = all.x1 - all.x0;
  const int h = all.y1 - all.y0;
  const size_t n = static_cast<size_t>(w) * h;

  // Glyph layer in straight 8-bit colour (already the bitmap when there are no effects), and the
  // plain coverage a shadow is cast from.
  std::vector<uint8_t> glyph(n * 4, 0);
  Plane coverage(style.shadow.on && outline == 0 ? w : 0, style.shadow.on && outline == 0 ? h : 0);
  for (const Placed& p : glyphs) {
    const int a = Byte(p.color.a);
    const uint8_t rgb[3] = {Byte(p.color.r), Byte(p.color.g), Byte(p.color.b)};
    if (coverage.w) MaxMask(coverage, p.mask, p.x - all.x0, p.y - all.y0);
    for (int my = 0; my < p.mask.height; ++my) {
      const uint8_t* m = p.mask.alpha.data() + static_cast<size_t>(my) * p.mask.width;
      uint8_t* out = glyph.data() + (static_cast<size_t>(p.y - all.y0 + my) * w + (p.x - all.x0)) * 4;
      for (int mx = 0; mx < p.mask.width; ++mx, out += 4) {
        if (m[mx] == 0) continue;
        const int sa = (a * m[mx] + 127) / 255;
        if (out[3] == 0) {
          out[0] = rgb[0], out[1] = rgb[1], out[2] = rgb[2], out[3] = static_cast<uint8_t>(sa);
          continue;
        }
        // Pieces overlap only where a glyph reaches into its neighbour: blend in floats.
        const float fs = sa / 255.f, fd = out[3] / 255.f * (1 - fs), fa = fs + fd;
        if (fa <= 0) continue;
        for (int c = 0; c < 3; ++c) out[c] = Byte((rgb[c] * fs + out[c] * fd) / 255.f / fa);
        out[3] = Byte(fa);
      }
    }
  }
  bitmap.width = w;
  bitmap.height = h;
  if (outline == 0 && !style.shadow.on) {
    bitmap.pixels = std::move(glyph);
    bitmap.offset = {all.x0 / scale, all.y0 / scale};
    return bitmap;
  }

  Plane stroke(outline > 0 ? w : 0, outline > 0 ? h : 0);
  for (const Placed& p : outlines) MaxMask(stroke, p.mask, p.x - all.x0, p.y - all.y0);
  Plane shadow(style.shadow.on ? w : 0, style.shadow.on ? h : 0);
  if (style.shadow.on) MaxShifted(shadow, outline > 0 ? stroke : coverage, shadowDx, shadowDy);

  // Back to front: shadow, outline, glyph, in premultiplied 8-bit arithmetic. The shadow and
  // outline colours depend only on their coverage, so they come from tables of 256 entries.
  using Premul = std::array<uint32_t, 4>;  // r, g, b, a
  const auto table = [](Color color, bool on) {
    std::array<Premul, 256> t{};
    if (!on) return t;
    const uint32_t a = Byte(color.a), rgb[3] = {Byte(color.r), Byte(color.g), Byte(color.b)};
    for (uint32_t cov = 0; cov < 256; ++cov) {
      const uint32_t ca = Mul255(a, cov);
      t[cov] = {Mul255(rgb[0], ca), Mul255(rgb[1], ca), Mul255(rgb[2], ca), ca};
    }
    return t;
  };
  const auto shadowColor = table(style.shadow.color, style.shadow.on);
  const auto outlineColor = table(style.outline.color, outline > 0);
  // 255 / a in 16.16 fixed point, to undo the premultiplication without a division per channel.
  static const auto reciprocal = [] {
    std::array<uint32_t, 256> r{};
    for (uint32_t a = 1; a < 256; ++a) r[a] = (255u << 16) / a;
    return r;
  }();
  bitmap.pixels.assign(n * 4, 0);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* gl = glyph.data() + i * 4;
    uint8_t* out = bitmap.pixels.data() + i * 4;
    const uint8_t so = shadow.w ? shadow.v[i] : 0;
    const uint8_t st = stroke.w ? stroke.v[i] : 0;
    if ((so == 0 && st == 0) || gl[3] == 255) {
      std::memcpy(out, gl, 4);
      continue;
    }
    Premul c = shadowColor[so];
    if (st) {
      const Premul& o = outlineColor[st];
      const uint32_t keep = 255 - o[3];
      for (int k = 0; k < 4; ++k) c[k] = o[k] + Mul255(c[k], keep);
    }
    const uint32_t ga = gl[3];
    if (ga) {
      const uint32_t keep = 255 - ga;
      for (int k = 0; k < 3; ++k) c[k] = Mul255(gl[k], ga) + Mul255(c[k], keep);
      c[3] = ga + Mul255(c[3], keep);
    }
    if (c[3] == 0) continue;
    if (c[3] == 255) {
      for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>(c[k]);
      continue;
    }
    const uint32_t inv = reciprocal[c[3]];
    for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(std::min<uint32_t>(255, (c[k] * inv + 0x8000) >> 16));
    out[3] = static_cast<uint8_t>(c[3]);
  }
  bitmap.offset = {all.x0 / scale, all.y0 / scale};
  return bitmap;
}

}  // namespace platform

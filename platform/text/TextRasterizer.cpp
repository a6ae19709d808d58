#include "platform/text/TextRasterizer.h"

#include <algorithm>
#include <cmath>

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

// out = max(out, weight * src moved by (dx, dy)); weight in 0..256.
void MaxShifted(Plane& out, const Plane& src, int dx, int dy, int weight) {
  const int xBegin = std::max(0, dx), xEnd = std::min(out.w, src.w + dx);
  for (int y = std::max(0, dy), yEnd = std::min(out.h, src.h + dy); y < yEnd; ++y) {
    uint8_t* o = out.Row(y);
    const uint8_t* s = src.Row(y - dy) - dx;
    if (weight >= 256) {
      for (int x = xBegin; x < xEnd; ++x) o[x] = std::max(o[x], s[x]);
    } else {
      for (int x = xBegin; x < xEnd; ++x) o[x] = std::max(o[x], static_cast<uint8_t>((s[x] * weight) >> 8));
    }
  }
}

// The glyph coverage grown by `distance` pixels: the maximum over a disc of offsets, its rim
// weighted by how far it lies inside the disc so the outline's edge stays smooth.
Plane Dilate(const Plane& src, float distance) {
  Plane out = src;
  const int r = static_cast<int>(std::ceil(distance));
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      if (dx == 0 && dy == 0) continue;
      const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
      const float w = std::clamp(distance + 1 - d, 0.f, 1.f);
      if (w > 0) MaxShifted(out, src, dx, dy, static_cast<int>(w * 256));
    }
  }
  return out;
}

}  // namespace

TextBitmap TextRasterizer::Rasterize(const TextLayout& layout, const TextStyle& style, FontSource& font) {
  TextBitmap bitmap;
  bitmap.scale = layout.scale;
  const float scale = layout.scale;

  std::vector<Placed> placed;
  Box ink;
  for (const TextFragment& f : layout.fragments) {
    CoverageMask mask = font.Render(f.text, f.pixelSize, f.bold);
    if (mask.width <= 0 || mask.height <= 0) continue;
    Placed p{std::move(mask), 0, 0, f.color};
    p.x = f.x + p.mask.left;
    p.y = f.baseline + p.mask.top;
    ink = ink.United({p.x, p.y, p.x + p.mask.width, p.y + p.mask.height});
    placed.push_back(std::move(p));
  }
  if (ink.Empty()) return bitmap;

  const float outlinePx = style.outline.on ? std::max(0.f, style.outline.distance * scale) : 0.f;
  const int grow = static_cast<int>(std::ceil(outlinePx));
  // The shadow offset is written y-up like UI positions; bitmaps run y-down.
  const int shadowDx = style.shadow.on ? static_cast<int>(std::lround(style.shadow.offset.x * scale)) : 0;
  const int shadowDy = style.shadow.on ? static_cast<int>(std::lround(-style.shadow.offset.y * scale)) : 0;
  const Box shape = ink.Grown(grow);
  const Box all = style.shadow.on ? shape.United(shape.Moved(shadowDx, shadowDy)) : shape;
  const int w = all.x1 - all.x0;
  const int h = all.y1 - all.y0;

  // Glyph layer in premultiplied colour, and the plain coverage the effects are made from.
  std::vector<float> glyph(static_cast<size_t>(w) * h * 4, 0.f);
  Plane coverage(w, h);
  for (const Placed& p : placed) {
    const float a = std::clamp(p.color.a, 0.f, 1.f);
    for (int y = 0; y < p.mask.height; ++y) {
      const int by = p.y - all.y0 + y;
      uint8_t* cov = coverage.Row(by);
      for (int x = 0; x < p.mask.width; ++x) {
        const uint8_t c = p.mask.At(x, y);
        if (c == 0) continue;
        const int bx = p.x - all.x0 + x;
        cov[bx] = std::max(cov[bx], c);
        const float sa = a * (c / 255.f);
        float* g = glyph.data() + (static_cast<size_t>(by) * w + bx) * 4;
        g[0] = p.color.r * sa + g[0] * (1 - sa);
        g[1] = p.color.g * sa + g[1] * (1 - sa);
        g[2] = p.color.b * sa + g[2] * (1 - sa);
        g[3] = sa + g[3] * (1 - sa);
      }
    }
  }

  Plane outline = style.outline.on && outlinePx > 0 ? Dilate(coverage, outlinePx) : Plane(0, 0);
  Plane shadow(style.shadow.on ? w : 0, style.shadow.on ? h : 0);
  if (style.shadow.on) MaxShifted(shadow, outline.w ? outline : coverage, shadowDx, shadowDy, 256);

  const Color oc = style.outline.color;
  const Color sc = style.shadow.color;
  bitmap.width = w;
  bitmap.height = h;
  bitmap.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
  for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
    // Back to front: shadow, outline, glyph; all premultiplied.
    float r = 0, g = 0, b = 0, a = 0;
    if (shadow.w) {
      const float sa = sc.a * (shadow.v[i] / 255.f);
      r = sc.r * sa, g = sc.g * sa, b = sc.b * sa, a = sa;
    }
    if (outline.w) {
      const float oa = oc.a * (outline.v[i] / 255.f);
      r = oc.r * oa + r * (1 - oa), g = oc.g * oa + g * (1 - oa), b = oc.b * oa + b * (1 - oa);
      a = oa + a * (1 - oa);
    }
    const float* gl = glyph.data() + i * 4;
    r = gl[0] + r * (1 - gl[3]), g = gl[1] + g * (1 - gl[3]), b = gl[2] + b * (1 - gl[3]);
    a = gl[3] + a * (1 - gl[3]);
    if (a <= 0) continue;
    uint8_t* out = bitmap.pixels.data() + i * 4;
    const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    out[0] = byte(r / a);
    out[1] = byte(g / a);
    out[2] = byte(b / a);
    out[3] = byte(a);
  }
  bitmap.offset = {all.x0 / scale, all.y0 / scale};
  return bitmap;
}

}  // namespace platform

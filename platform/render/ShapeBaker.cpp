#include "platform/render/ShapeBaker.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/base/Log.h"

namespace platform {

namespace {

constexpr size_t kBudgetBytes = 48u << 20;
constexpr int kMaxSide = 4096;

struct Key {
  ShapeStyle style;
  int32_t w, h, fx, fy;  // quarter pixels
  bool operator==(const Key&) const = default;
};
struct KeyHash {
  size_t operator()(const Key& k) const {
    auto bits = [](float f) {
      uint32_t u;
      std::memcpy(&u, &f, 4);
      return u;
    };
    const ShapeStyle& s = k.style;
    uint64_t h = 1469598103934665603ull;
    for (uint32_t v : {static_cast<uint32_t>(s.kind), bits(s.fill.r), bits(s.fill.g), bits(s.fill.b), bits(s.fill.a),
                       bits(s.fill2.r), bits(s.fill2.g), bits(s.fill2.b), bits(s.fill2.a),
                       static_cast<uint32_t>(s.gradient), bits(s.radius), bits(s.borderWidth), bits(s.borderColor.r),
                       bits(s.borderColor.g), bits(s.borderColor.b), bits(s.borderColor.a), static_cast<uint32_t>(k.w),
                       static_cast<uint32_t>(k.h), static_cast<uint32_t>(k.fx), static_cast<uint32_t>(k.fy)}) {
      h ^= v;
      h *= 1099511628211ull;
    }
    return static_cast<size_t>(h);
  }
};
struct Entry {
  ShapeBaker::Baked baked;  // x, y relative to the floor of the shape's top-left pixel
  size_t bytes = 0;
  uint64_t lastUse = 0;
};
struct Cache {
  std::unordered_map<Key, Entry, KeyHash> entries;
  size_t bytes = 0;
  uint64_t clock = 0;
};
Cache& C() {
  static auto* c = new Cache();
  return *c;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); }
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void Trim(Cache& c) {
  while (c.bytes > kBudgetBytes && !c.entries.empty()) {
    auto oldest = c.entries.begin();
    for (auto it = c.entries.begin(); it != c.entries.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    c.bytes -= oldest->second.bytes;
    c.entries.erase(oldest);
  }
}

// How far pixel centre `p` (shape space, y up, pixels) lies inside the edge of the shape: the inset
// of the tessellator's ring through it (negative outside).
float Inset(const ShapeStyle& style, float w, float h, float r, Vec2 p) {
  const float qx = std::fabs(p.x - w / 2), qy = std::fabs(p.y - h / 2);
  if (style.kind == ShapeKind::RoundedRect) {
    const float dx = qx - (w / 2 - r), dy = qy - (h / 2 - r);
    const float outside = std::hypot(std::max(dx, 0.f), std::max(dy, 0.f));
    return r - outside - std::min(std::max(dx, dy), 0.f);
  }
  // The ellipse's rings are ellipses with both half axes shortened by the inset e: solve
  // (x / (a - e))^2 + (y / (b - e))^2 = 1 for e, which rises steadily with e below min(a, b).
  const float a = w / 2, b = h / 2, m = std::min(a, b);
  if (a <= 0 || b <= 0) return -1;
  float e = m * (1 - std::hypot(qx / a, qy / b));
  if (e < -3 || e > m - 1e-3f) return std::min(e, m);
  for (int i = 0; i < 4; ++i) {
    const float ea = a - e, eb = b - e;
    if (ea <= 1e-4f || eb <= 1e-4f) break;
    const float g = (qx * qx) / (ea * ea) + (qy * qy) / (eb * eb) - 1;
    const float dg = 2 * (qx * qx) / (ea * ea * ea) + 2 * (qy * qy) / (eb * eb * eb);
    if (dg <= 0) break;
    e = std::min(e - g / dg, m - 1e-3f);
  }
  return e;
}

Color Lerp(Color a, Color b, float t) { return {platform::Lerp(a.r, b.r, t), platform::Lerp(a.g, b.g, t), platform::Lerp(a.b, b.b, t), platform::Lerp(a.a, b.a, t)}; }

// Rasterises the shape (sizes in pixels) into straight-alpha RGBA, ready to be blended once when
// copied. Each pixel takes the colour the window's GPU gives the tessellated shape at the pixel's
// centre: the one-pixel feather rings centred on the edge and between border and fill, read off
// the distance to the edge. SDL's software rasteriser would drop the vertices' fractions and put
// every rim half a pixel up and to the left, which shows as a see-through line along the screen's
// edges.
std::shared_ptr<Texture> Rasterise(const ShapeStyle& style, float w, float h, float ox, float oy, int tw, int th) {
  const float r = style.kind == ShapeKind::Ellipse ? std::max(w, h) / 2 : std::clamp(style.radius, 0.f, std::min(w, h) / 2);
  const bool border = style.HasBorder(), fill = style.HasFill();
  const float bw = border ? std::max(style.borderWidth, 1.f) : 0;
  const Color clearBorder{style.borderColor.r, style.borderColor.g, style.borderColor.b, 0};
  std::vector<uint8_t> px(static_cast<size_t>(tw) * static_cast<size_t>(th) * 4, 0);
  auto fillAt = [&](float x, float y) {
    if (style.gradient == GradientDirection::Vertical) return style.FillAt(h > 0 ? Clamp01(1 - y / h) : 0);
    if (style.gradient == GradientDirection::Horizontal) return style.FillAt(w > 0 ? Clamp01(x / w) : 0);
    return style.fill;
  };
  // The colour at inset e, for a pixel centre at (x, y).
  auto colourAt = [&](float e, float x, float y) {
    const Color inner = fill ? fillAt(x, y) : Color::Clear();
    if (!border) {
      Color c = inner;
      c.a *= Clamp01(e + 0.5f);
      return c;
    }
    if (e < 0.5f) return Lerp(clearBorder, style.borderColor, e + 0.5f);
    if (e < bw - 0.5f) return style.borderColor;
    if (e < bw + 0.5f) return Lerp(style.borderColor, fill ? inner : clearBorder, e - (bw - 0.5f));
    return inner;
  };
  auto put = [&](int i, int j, Color c) {
    uint8_t* p = &px[(static_cast<size_t>(j) * static_cast<size_t>(tw) + static_cast<size_t>(i)) * 4];
    p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(c.a);
  };
  // Past this inset a pixel shows the plain fill. The shapes are convex, so along a row the
  // pixels that deep form one run: each row walks in from both ends to it and fills the run.
  const float deep = border ? bw + 0.5f : 0.5f;
  for (int j = 0; j < th; ++j) {
    const float y = h - (static_cast<float>(j) + 0.5f - oy);
    auto centre = [&](int i) { return static_cast<float>(i) + 0.5f - ox; };
    int left = 0, right = tw - 1;
    for (; left <= right; ++left) {
      const float e = Inset(style, w, h, r, {centre(left), y});
      if (e >= deep) break;
      if (e > -0.5f) put(left, j, colourAt(e, centre(left), y));
    }
    for (; right >= left; --right) {
      const float e = Inset(style, w, h, r, {centre(right), y});
      if (e >= deep) break;
      if (e > -0.5f) put(right, j, colourAt(e, centre(right), y));
    }
    if (left > right || !fill) continue;
    if (style.gradient == GradientDirection::Horizontal) {
      for (int i = left; i <= right; ++i) put(i, j, fillAt(centre(i), y));
      continue;
    }
    put(left, j, fillAt(0, y));
    const uint8_t* first = &px[(static_cast<size_t>(j) * static_cast<size_t>(tw) + static_cast<size_t>(left)) * 4];
    for (int i = left + 1; i <= right; ++i)
      std::memcpy(&px[(static_cast<size_t>(j) * static_cast<size_t>(tw) + static_cast<size_t>(i)) * 4], first, 4);
  }
  return Texture::FromRgba(tw, th, px.data());
}

}  // namespace

ShapeBaker::Baked ShapeBaker::Get(const ShapeStyle& style, Color tint, Rect pixelRect) {
  if (pixelRect.width <= 0 || pixelRect.height <= 0) return {};
  float left = std::floor(pixelRect.x), top = std::floor(pixelRect.y);
  // Sizes and offsets at quarter pixels: finer steps would not show, coarser would wobble.
  auto quarter = [](float v) { return static_cast<int32_t>(std::lround(v * 4)); };
  Key key{style, quarter(pixelRect.width), quarter(pixelRect.height), quarter(pixelRect.x - left),
          quarter(pixelRect.y - top)};
  key.style.fill = Mul(style.fill, tint);
  key.style.fill2 = Mul(style.fill2, tint);
  key.style.borderColor = Mul(style.borderColor, tint);
  Cache& c = C();
  ++c.clock;
  if (auto it = c.entries.find(key); it != c.entries.end()) {
    it->second.lastUse = c.clock;
    Baked b = it->second.baked;
    b.x += static_cast<int>(left);
    b.y += static_cast<int>(top);
    return b;
  }
  float w = key.w / 4.f, h = key.h / 4.f, fx = key.fx / 4.f, fy = key.fy / 4.f;
  // One pixel of room on each side for the feather rim.
  int tw = static_cast<int>(std::ceil(fx + w)) + 2, th = static_cast<int>(std::ceil(fy + h)) + 2;
  if (tw > kMaxSide || th > kMaxSide) return {};
  auto tex = Rasterise(key.style, w, h, 1 + fx, 1 + fy, tw, th);
  if (!tex) {
    Log::Error(Cat("cannot make a ", tw, "x", th, " shape texture"));
    return {};
  }
  Entry e;
  e.baked = {tex, -1, -1};
  e.bytes = static_cast<size_t>(tw) * th * 4 * 2;  // the pixels and the renderer's copy
  e.lastUse = c.clock;
  c.bytes += e.bytes;
  c.entries.emplace(key, e);
  Trim(c);
  return {tex, static_cast<int>(left) - 1, static_cast<int>(top) - 1};
}

size_t ShapeBaker::CacheBytes() { return C().bytes; }
size_t ShapeBaker::CacheCount() { return C().entries.size(); }

void ShapeBaker::Clear() {
  C().entries.clear();
  C().bytes = 0;
}

}  // namespace platform

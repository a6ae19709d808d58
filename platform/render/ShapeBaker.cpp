#include "platform/render/ShapeBaker.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/ShapeTessellator.h"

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

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }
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

// Rasterises the shape into a transparent surface. Blending is off: the shape's triangles do
// not overlap, so each pixel gets its colour and coverage as they are (straight alpha), ready to
// be blended once when copied.
std::shared_ptr<Texture> Rasterise(const ShapeStyle& style, Color tint, float w, float h, float ox, float oy, int tw,
                                   int th) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  const auto& g = ShapeTessellator::Get(style, w, h, 1);
  std::vector<SDL_Vertex> v(g.positions.size());
  for (size_t i = 0; i < v.size(); ++i) {
    Vec2 p = g.positions[i];
    Color c = Mul(ShapeTessellator::ColorOf(style, g.roles[i], p, w, h), tint);
    v[i].position = {ox + p.x, oy + (h - p.y)};
    v[i].color = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    v[i].tex_coord = {0, 0};
  }
  SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), g.indices.data(),
                     static_cast<int>(g.indices.size()));
  SDL_RenderFlush(r);
  SDL_LockSurface(surface);
  std::vector<uint8_t> px(static_cast<size_t>(tw) * th * 4);
  for (int y = 0; y < th; ++y)
    std::memcpy(&px[static_cast<size_t>(y) * tw * 4], static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                static_cast<size_t>(tw) * 4);
  SDL_UnlockSurface(surface);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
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
  auto tex = Rasterise(key.style, Color::White(), w, h, 1 + fx, 1 + fy, tw, th);
  if (!tex) {
    Log::Error(Cat("cannot draw a ", tw, "x", th, " shape texture: ", SDL_GetError()));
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

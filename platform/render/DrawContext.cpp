#include "platform/render/DrawContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/RenderDevice.h"
#include "platform/render/RgbaImage.h"
#include "platform/render/ShapeBaker.h"
#include "platform/render/ShapeTessellator.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace platform {

namespace {
constexpr int kMaxTiles = 256;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
bool Overlaps(Rect a, Rect b) { return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax(); }

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// A rectangle of whole texels copied onto a rectangle of pixels, as the software renderer's blit
// takes it.
struct TexelCopy {
  SDL_Rect src{};
  SDL_FRect dst{};
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color color{};
};

// The two triangles at `tri` (six indices) as a copy, when they tile an axis-aligned rectangle of
// one colour whose uvs run along its sides and land on whole texels.
std::optional<TexelCopy> AsTexelCopy(const SDL_Vertex* v, const int* tri, int texWidth, int texHeight) {
  int corners[4];
  int n = 0;
  for (int i = 0; i < 6; ++i) {
    bool seen = false;
    for (int k = 0; k < n; ++k) seen = seen || corners[k] == tri[i];
    if (seen) continue;
    if (n == 4) return std::nullopt;
    corners[n++] = tri[i];
  }
  if (n != 4) return std::nullopt;
  float x0 = v[corners[0]].position.x, x1 = x0, y0 = v[corners[0]].position.y, y1 = y0;
  for (int c : corners) {
    x0 = std::min(x0, v[c].position.x), x1 = std::max(x1, v[c].position.x);
    y0 = std::min(y0, v[c].position.y), y1 = std::max(y1, v[c].position.y);
  }
  // Each vertex on its own corner: bit 0 right, bit 1 bottom.
  const SDL_Vertex* at[4] = {};
  for (int c : corners) {
    const SDL_FPoint p = v[c].position;
    if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return std::nullopt;
    int slot = (p.x == x1 ? 1 : 0) | (p.y == y1 ? 2 : 0);
    if (at[slot] || !SameColor(v[c].color, v[corners[0]].color)) return std::nullopt;
    at[slot] = &v[c];
  }
  // The triangles share a diagonal: each leaves out one corner, and those two are opposite.
  auto missing = [&](const int* t) {
    for (int slot = 0; slot < 4; ++slot)
      if (t[0] != at[slot] - v && t[1] != at[slot] - v && t[2] != at[slot] - v) return slot;
    return -1;
  };
  const int m0 = missing(tri), m1 = missing(tri + 3);
  if (m0 < 0 || m1 < 0 || (m0 ^ m1) != 3) return std::nullopt;
  // uvs that follow the sides: u changes only across, v only down.
  const SDL_FPoint tl = at[0]->tex_coord, br = at[3]->tex_coord;
  if (at[1]->tex_coord.x != br.x || at[1]->tex_coord.y != tl.y || at[2]->tex_coord.x != tl.x ||
      at[2]->tex_coord.y != br.y)
    return std::nullopt;
  TexelCopy copy;
  const float u0 = std::min(tl.x, br.x) * static_cast<float>(texWidth), u1 = std::max(tl.x, br.x) * static_cast<float>(texWidth);
  const float t0 = std::min(tl.y, br.y) * static_cast<float>(texHeight), t1 = std::max(tl.y, br.y) * static_cast<float>(texHeight);
  const float ru0 = std::round(u0), ru1 = std::round(u1), rt0 = std::round(t0), rt1 = std::round(t1);
  constexpr float kTexel = 1e-3f;
  if (std::fabs(u0 - ru0) > kTexel || std::fabs(u1 - ru1) > kTexel || std::fabs(t0 - rt0) > kTexel ||
      std::fabs(t1 - rt1) > kTexel)
    return std::nullopt;
  copy.src = {static_cast<int>(ru0), static_cast<int>(rt0), static_cast<int>(ru1 - ru0), static_cast<int>(rt1 - rt0)};
  copy.dst = {x0, y0, x1 - x0, y1 - y0};
  copy.flip = static_cast<SDL_RendererFlip>((tl.x > br.x ? SDL_FLIP_HORIZONTAL : 0) | (tl.y > br.y ? SDL_FLIP_VERTICAL : 0));
  copy.color = at[0]->color;
  return copy;
}
}  // namespace

struct DrawContext::Impl {
  RenderDevice& device;
  SDL_Renderer* renderer;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> splitIndices;
  std::vector<int> blendIndices;
  bool clipEmpty = false;
};

DrawContext::DrawContext(RenderDevice& device, const ScreenFit& fit)
    : _impl(std::make_unique<Impl>(Impl{device, device.NativeRenderer(), {}, {}, {}})),
      _fit(fit),
      _canvasToPixels(fit.CanvasToPixels()) {
  // The canvas itself is the outermost clip, so nothing spills onto letterbox bars.
  _clips.push_back({0, 0, fit.canvasSize.x, fit.canvasSize.y});
  ApplyClip();
}

DrawContext::~DrawContext() {
  if (_impl->renderer) SDL_RenderSetClipRect(_impl->renderer, nullptr);
}

// [SECTION] Current node

void DrawContext::SetNode(GameObject* node, Rect localRect, const Transform2D& localToCanvas, float alpha) {
  _node = node;
  _localRect = localRect;
  _localToCanvas = localToCanvas;
  _alpha = alpha;
}

float DrawContext::PixelsPerUnit() const { return (_canvasToPixels * _localToCanvas).UniformScale(); }

// [SECTION] Clipping

void DrawContext::PushClip(Rect canvasRect) {
  _clips.push_back(Intersect(_clips.back(), canvasRect));
  ApplyClip();
}

void DrawContext::PopClip() {
  if (_clips.size() <= 1) return;  // the canvas clip stays
  _clips.pop_back();
  ApplyClip();
}

bool DrawContext::ClipIsEmpty() const { return _impl->clipEmpty; }

void DrawContext::ApplyClip() {
  Rect c = _clips.back();
  Vec2 p0 = _canvasToPixels.Apply({c.x, c.yMax()});
  Vec2 p1 = _canvasToPixels.Apply({c.xMax(), c.y});
  int x0 = static_cast<int>(std::lround(p0.x)), y0 = static_cast<int>(std::lround(p0.y));
  int x1 = static_cast<int>(std::lround(p1.x)), y1 = static_cast<int>(std::lround(p1.y));
  _impl->clipEmpty = x1 <= x0 || y1 <= y0;
  if (_impl->clipEmpty || !_impl->renderer) return;
  SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(_impl->renderer, &r);
}

// [SECTION] Drawing

bool DrawContext::Culled(const Transform2D& toCanvas, Rect local) {
  if (_impl->clipEmpty || !Overlaps(toCanvas.Bounds(local), _clips.back())) {
    ++_stats.culled;
    return true;
  }
  return false;
}

void DrawContext::Submit(const Texture* texture, const Vertex* vertices, size_t count, const int* indices,
                         size_t indexCount, const Transform2D& toCanvas, Color tint, bool snap) {
  if (count == 0 || indexCount == 0 || _impl->clipEmpty || !_impl->renderer) return;
  SDL_Texture* native = nullptr;
  if (texture) {
    native = texture->Native(_impl->renderer);
    if (!native) return;
  }
  Transform2D toPixels = _canvasToPixels * toCanvas;
  // Whole-pixel edges keep sprites and text crisp; rotated art is left smooth.
  snap = snap && toPixels.IsAxisAligned();
  auto& out = _impl->vertices;
  out.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const Vertex& v = vertices[i];
    Vec2 p = toPixels.Apply(v.position);
    if (snap) p = {std::round(p.x), std::round(p.y)};
    Color c = Mul(v.color, tint);
    out[i].position = {p.x, p.y};
    out[i].color = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * _alpha)};
    out[i].tex_coord = {v.uv.x, v.uv.y};
  }
  const bool software = _impl->device.IsSoftware();
  if (native && snap && software) {
    // SDL's software renderer resamples a textured rectangle drawn as two triangles, a row and a
    // column off even at one texel per pixel, which smears text and art. Copied as rectangles
    // every texel lands on its pixel, as the window's GPU draws them; what is not a rectangle
    // stays a mesh.
    auto& rest = _impl->blendIndices;
    rest.clear();
    size_t t = 0;
    for (; t + 5 < indexCount; t += 6) {
      auto copy = AsTexelCopy(out.data(), indices + t, texture->Width(), texture->Height());
      if (!copy) {
        rest.insert(rest.end(), indices + t, indices + t + 6);
        continue;
      }
      if (copy->src.w <= 0 || copy->src.h <= 0 || copy->dst.w <= 0 || copy->dst.h <= 0) continue;
      SDL_SetTextureColorMod(native, copy->color.r, copy->color.g, copy->color.b);
      SDL_SetTextureAlphaMod(native, copy->color.a);
      if (copy->flip == SDL_FLIP_NONE) SDL_RenderCopyF(_impl->renderer, native, &copy->src, &copy->dst);
      else SDL_RenderCopyExF(_impl->renderer, native, &copy->src, &copy->dst, 0, nullptr, copy->flip);
    }
    rest.insert(rest.end(), indices + t, indices + indexCount);
    SDL_SetTextureColorMod(native, 255, 255, 255);
    SDL_SetTextureAlphaMod(native, 255);
    if (rest.empty()) {
      ++_stats.drawCalls;
      _stats.triangles += static_cast<int>(indexCount / 3);
      return;
    }
    indices = rest.data();
    indexCount = rest.size();
  }
  if (native && !toPixels.IsAxisAligned() && software) {
    // The software renderer turns textured two-triangle rectangles into blits, which lose a
    // quarter-turn's uv orientation. Splitting each triangle at its centroid keeps it a mesh.
    auto& split = _impl->splitIndices;
    split.clear();
    for (size_t t = 0; t + 2 < indexCount; t += 3) {
      const SDL_Vertex &a = out[indices[t]], &b = out[indices[t + 1]], &c = out[indices[t + 2]];
      SDL_Vertex m{{(a.position.x + b.position.x + c.position.x) / 3, (a.position.y + b.position.y + c.position.y) / 3},
                   a.color,
                   {(a.tex_coord.x + b.tex_coord.x + c.tex_coord.x) / 3, (a.tex_coord.y + b.tex_coord.y + c.tex_coord.y) / 3}};
      int mi = static_cast<int>(out.size());
      out.push_back(m);
      split.insert(split.end(), {indices[t], indices[t + 1], mi, indices[t + 1], indices[t + 2], mi, indices[t + 2],
                                 indices[t], mi});
    }
    SDL_RenderGeometry(_impl->renderer, native, out.data(), static_cast<int>(out.size()), split.data(),
                       static_cast<int>(split.size()));
  } else if (!native && software) {
    // The software renderer blends each triangle through a scratch surface of its own; opaque
    // triangles drawn without blending skip that, which makes shape interiors several times
    // cheaper. Only the anti-aliased rims and translucent parts are blended.
    auto& opaque = _impl->splitIndices;
    auto& blended = _impl->blendIndices;
    opaque.clear();
    blended.clear();
    for (size_t t = 0; t + 2 < indexCount; t += 3) {
      bool solid = out[indices[t]].color.a == 255 && out[indices[t + 1]].color.a == 255 &&
                   out[indices[t + 2]].color.a == 255;
      (solid ? opaque : blended).insert((solid ? opaque : blended).end(), indices + t, indices + t + 3);
    }
    if (!opaque.empty()) {
      SDL_SetRenderDrawBlendMode(_impl->renderer, SDL_BLENDMODE_NONE);
      SDL_RenderGeometry(_impl->renderer, nullptr, out.data(), static_cast<int>(count), opaque.data(),
                         static_cast<int>(opaque.size()));
      SDL_SetRenderDrawBlendMode(_impl->renderer, SDL_BLENDMODE_BLEND);
    }
    if (!blended.empty())
      SDL_RenderGeometry(_impl->renderer, nullptr, out.data(), static_cast<int>(count), blended.data(),
                         static_cast<int>(blended.size()));
  } else {
    SDL_RenderGeometry(_impl->renderer, native, out.data(), static_cast<int>(count), indices,
                       static_cast<int>(indexCount));
  }
  ++_stats.drawCalls;
  _stats.triangles += static_cast<int>(indexCount / 3);
}

void DrawContext::DrawSprite(const Sprite& sprite, Rect dst, Color tint, const SpriteDrawOptions& options) {
  if (!sprite.GetTexture() || Culled(_localToCanvas, dst)) return;
  _scratch.Clear();
  SpriteGeometry::Build(sprite, dst, options, _scratch);
  Submit(sprite.GetTexture(), _scratch.vertices.data(), _scratch.vertices.size(), _scratch.indices.data(),
         _scratch.indices.size(), _localToCanvas, tint, true);
}

void DrawContext::DrawTexture(const Texture& texture, Rect uvRect, Rect dst, Color tint) {
  if (uvRect.width == 0 || uvRect.height == 0 || dst.width <= 0 || dst.height <= 0) return;
  if (Culled(_localToCanvas, dst)) return;
  _scratch.Clear();
  float ua = uvRect.x, ub = uvRect.xMax(), va = uvRect.y, vb = uvRect.yMax();
  float i0 = std::floor(std::min(ua, ub)), i1 = std::ceil(std::max(ua, ub));
  float j0 = std::floor(std::min(va, vb)), j1 = std::ceil(std::max(va, vb));
  bool tile = (i1 - i0) * (j1 - j0) <= kMaxTiles;
  if (!tile) i0 = j0 = 0, i1 = j1 = 1;
  // One quad per whole repeat of the texture: SDL clamps uvs, so repeats are separate quads.
  for (float i = i0; i < i1; ++i) {
    float s0 = std::clamp(std::min(ua, ub), i, i + 1), s1 = std::clamp(std::max(ua, ub), i, i + 1);
    if (s1 <= s0) continue;
    for (float j = j0; j < j1; ++j) {
      float t0 = std::clamp(std::min(va, vb), j, j + 1), t1 = std::clamp(std::max(va, vb), j, j + 1);
      if (t1 <= t0) continue;
      auto fx = [&](float u) { return dst.x + (u - ua) / (ub - ua) * dst.width; };
      auto fy = [&](float v) { return dst.y + (v - va) / (vb - va) * dst.height; };
      float x0 = fx(s0), x1 = fx(s1), y0 = fy(t0), y1 = fy(t1);
      // uv rows: the texture's top row is v = 1 in this bottom-left convention.
      float tu0 = s0 - i, tu1 = s1 - i, tv0 = 1 - (t1 - j), tv1 = 1 - (t0 - j);
      Rect r{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
      if (x1 < x0) std::swap(tu0, tu1);
      if (y1 < y0) std::swap(tv0, tv1);
      _scratch.AddRect(r, tu0, tv0, tu1, tv1);
    }
  }
  Submit(&texture, _scratch.vertices.data(), _scratch.vertices.size(), _scratch.indices.data(),
         _scratch.indices.size(), _localToCanvas, tint, true);
}

void DrawContext::DrawRgba(RgbaImage& image, Rect dst, Color tint) {
  if (Texture* tex = image.GetTexture()) DrawTexture(*tex, {0, 0, 1, 1}, dst, tint);
}

void DrawContext::DrawShape(const ShapeStyle& style, Rect dst, Color tint) {
  if (dst.width <= 0 || dst.height <= 0 || (!style.HasFill() && !style.HasBorder())) return;
  float ppu = PixelsPerUnit();
  if (ppu <= 0) return;
  // Feather rings reach half a pixel past the edge; leave room for them when culling.
  Rect padded{dst.x - 1 / ppu, dst.y - 1 / ppu, dst.width + 2 / ppu, dst.height + 2 / ppu};
  if (Culled(_localToCanvas, padded)) return;
  Transform2D toPixels = _canvasToPixels * _localToCanvas;
  if (_impl->device.IsSoftware() && toPixels.IsAxisAligned() && toPixels.a > 0 && toPixels.d < 0) {
    // Software rendering: copy a cached picture of the shape instead of rasterising it again.
    Vec2 topLeft = toPixels.Apply({dst.x, dst.yMax()});
    Rect px{topLeft.x, topLeft.y, dst.width * toPixels.a, -dst.height * toPixels.d};
    // The baker works in pixels: the radius and the border scale with the canvas.
    ShapeStyle inPixels = style;
    inPixels.radius *= ppu;
    inPixels.borderWidth *= ppu;
    ShapeBaker::Baked baked = ShapeBaker::Get(inPixels, tint, px);
    if (SDL_Texture* native = baked.texture ? baked.texture->Native(_impl->renderer) : nullptr) {
      SDL_SetTextureAlphaMod(native, Byte(_alpha));
      SDL_Rect to{baked.x, baked.y, baked.texture->Width(), baked.texture->Height()};
      SDL_RenderCopy(_impl->renderer, native, nullptr, &to);
      SDL_SetTextureAlphaMod(native, 255);
      ++_stats.drawCalls;
      _stats.triangles += 2;
      return;
    }
  }
  const auto& g = ShapeTessellator::Get(style, dst.width, dst.height, 1 / ppu);
  _scratch.Clear();
  _scratch.vertices.resize(g.positions.size());
  for (size_t i = 0; i < g.positions.size(); ++i) {
    Vec2 p = g.positions[i];
    _scratch.vertices[i] = {{dst.x + p.x, dst.y + p.y}, ShapeTessellator::ColorOf(style, g.roles[i], p, dst.width, dst.height), {}};
  }
  Submit(nullptr, _scratch.vertices.data(), _scratch.vertices.size(), g.indices.data(), g.indices.size(),
         _localToCanvas, tint, false);
}

void DrawContext::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                                const std::vector<int>& indices, VertexSpace space) {
  for (int i : indices)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return;  // a bad index list draws nothing
  Transform2D toCanvas = space == VertexSpace::Local ? _localToCanvas : Transform2D{};
  Submit(texture, vertices.data(), vertices.size(), indices.data(), indices.size(), toCanvas, Color::White(), false);
}

void DrawContext::DrawOutline(Rect dst, Color color, float pixels) {
  float ppu = PixelsPerUnit();
  if (ppu <= 0 || dst.width <= 0 || dst.height <= 0) return;
  float w = std::min({pixels / ppu, dst.width / 2, dst.height / 2});
  _scratch.Clear();
  _scratch.AddRect({dst.x, dst.y, dst.width, w}, 0, 0, 0, 0, color);
  _scratch.AddRect({dst.x, dst.yMax() - w, dst.width, w}, 0, 0, 0, 0, color);
  _scratch.AddRect({dst.x, dst.y + w, w, dst.height - 2 * w}, 0, 0, 0, 0, color);
  _scratch.AddRect({dst.xMax() - w, dst.y + w, w, dst.height - 2 * w}, 0, 0, 0, 0, color);
  Submit(nullptr, _scratch.vertices.data(), _scratch.vertices.size(), _scratch.indices.data(),
         _scratch.indices.size(), _localToCanvas, Color::White(), false);
}

}  // namespace platform

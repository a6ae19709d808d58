/*
 * Decodes images into RGBA bytes and mirrors them in an SDL texture on demand. Load decodes,
 * converts and bleeds edge colours; the Update functions replace the bytes, mark the SDL copy
 * stale and raise the shared change counter. Native is where the upload happens, so the CPU pixels
 * are the lasting copy and the SDL texture can be dropped and rebuilt at any time. A registry of
 * live textures lets ReleaseAllFor find those tied to a renderer.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "platform/base/Log.h"

namespace platform {

namespace {

// The set is never destroyed, so a texture that dies during static teardown can still erase itself
// from it.
std::unordered_set<const Texture*>& Registry() {
  static auto* live = new std::unordered_set<const Texture*>();
  return *live;
}

bool EndsWithSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return ext == ".svg";
}

// Gives fully transparent pixels the colour of an opaque neighbour. Linear filtering mixes
// neighbouring texels, and without this the transparent black around art bleeds in as a dark
// fringe whenever a sprite is drawn at a fractional scale or position.
void BleedEdges(std::vector<uint8_t>& px, int w, int h) {
  std::vector<uint8_t> src = px;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      if (p[3] != 0) continue;
      int r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const uint8_t* q = &src[(static_cast<size_t>(ny) * w + nx) * 4];
          // Any neighbour that is not fully transparent counts, with equal weight whatever its
          // alpha. Since alpha itself is left alone, filled pixels never act as sources and the
          // colour spreads by exactly one pixel.
          if (q[3] == 0) continue;
          r += q[0];
          g += q[1];
          b += q[2];
          ++n;
        }
      }
      if (n == 0) continue;
      // Two visible neighbours with red 200 and 100 give 150; alpha stays 0, so the pixel remains
      // invisible.
      p[0] = static_cast<uint8_t>(r / n);
      p[1] = static_cast<uint8_t>(g / n);
      p[2] = static_cast<uint8_t>(b / n);
    }
  }
}

// Copies any SDL surface into tightly packed RGBA bytes.
bool SurfaceToRgba(SDL_Surface* surface, std::vector<uint8_t>& out) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  out.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because SDL may pad each row: pitch can be larger than width * 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&out[static_cast<size_t>(y) * rgba->w * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

// Renders once at natural size to learn the dimensions, then again at the scaled size. The caller
// owns the returned surface; the stream is closed on each path out.
SDL_Surface* LoadSvg(const std::string& path, float scale) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* natural = IMG_LoadSVG_RW(rw);
  if (!natural || std::fabs(scale - 1) < 1e-3f) {
    SDL_RWclose(rw);
    return natural;
  }
  // Rounded to whole pixels and kept at 1 or more: 33 units at scale 1.5 is 49.5, giving 50.
  int w = std::max(1, static_cast<int>(std::lround(natural->w * scale)));
  int h = std::max(1, static_cast<int>(std::lround(natural->h * scale)));
  SDL_FreeSurface(natural);
  // The first render has consumed the stream, so it is rewound for the second.
  SDL_RWseek(rw, 0, RW_SEEK_SET);
  SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return sized;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : _width(width), _height(height), _pixels(std::move(rgba)) {
  Registry().insert(this);
}

Texture::~Texture() {
  ReleaseNative();
  Registry().erase(this);
}

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) {
    Log::Error(Cat("Texture::FromRgba: needs a positive size and pixels, got ", width, "x", height));
    return nullptr;
  }
  std::vector<uint8_t> px(rgba, rgba + static_cast<size_t>(width) * height * 4);
  return std::make_shared<Texture>(width, height, std::move(px));
}

Result<std::shared_ptr<Texture>> Texture::Load(const std::string& path, float svgScale) {
  bool svg = EndsWithSvg(path);
  if (svgScale <= 0) svgScale = 1;
  SDL_Surface* surface = svg ? LoadSvg(path, svgScale) : IMG_Load(path.c_str());
  if (!surface) return Error{Cat("cannot load image '", path, "': ", IMG_GetError())};
  std::vector<uint8_t> px;
  int w = surface->w, h = surface->h;
  bool ok = SurfaceToRgba(surface, px);
  SDL_FreeSurface(surface);
  if (!ok || w <= 0 || h <= 0) return Error{Cat("cannot convert image '", path, "' to RGBA: ", SDL_GetError())};
  // Applies to files only; pixels given to FromRgba or Update are stored as they come.
  BleedEdges(px, w, h);
  auto tex = std::make_shared<Texture>(w, h, std::move(px));
  tex->_sourceScale = svg ? svgScale : 1;
  tex->_svg = svg;
  tex->_path = path;
  return tex;
}

Result<void> Texture::Rerender(float svgScale) {
  if (!_svg || svgScale <= 0 || std::fabs(svgScale - _sourceScale) < 1e-4f) return {};
  // Decodes into a temporary texture, so a failed load returns before this one has changed.
  auto fresh = Load(_path, svgScale);
  if (!fresh) return Error{fresh.error()};
  Update(fresh.value()->_width, fresh.value()->_height, fresh.value()->_pixels.data());
  // Size and scale must change together, because Sprite::UvRect uses both: 100 units at scale 2
  // over 200 pixels and at scale 3 over 300 pixels both cover the full width.
  _sourceScale = svgScale;
  return {};
}

Color Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
  const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

namespace {
uint64_t& Changes() {
  static uint64_t changes = 0;
  return changes;
}
}  // namespace

uint64_t Texture::ChangeCount() { return Changes(); }

bool Texture::Update(const uint8_t* rgba) {
  if (!rgba) {
    Log::Error("Texture::Update: null pixels");
    return false;
  }
  // The byte count comes from the pixels already held, so `rgba` must supply width * height * 4
  // bytes.
  std::memcpy(_pixels.data(), rgba, _pixels.size());
  _nativeStale = true;
  ++Changes();
  return true;
}

void Texture::Update(int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) {
    Log::Error(Cat("Texture::Update: needs a positive size and pixels, got ", width, "x", height));
    return;
  }
  // An SDL texture has a fixed size, so a new size needs a new one; at the same size the old one
  // is kept and refilled.
  if (width != _width || height != _height) ReleaseNative();
  _width = width;
  _height = height;
  _pixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
  _nativeStale = true;
  ++Changes();
}

SDL_Texture* Texture::Native(SDL_Renderer* renderer) const {
  if (!renderer) return nullptr;
  // An SDL texture works only with the renderer that created it.
  if (_native && _nativeOwner != renderer) ReleaseNative();
  if (!_native) {
    _native = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, _width, _height);
    if (!_native) {
      Log::Error(Cat("Texture: cannot create a ", _width, "x", _height, " texture: ", SDL_GetError()));
      return nullptr;
    }
    _nativeOwner = renderer;
    SDL_SetTextureBlendMode(_native, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_native, SDL_ScaleModeLinear);
    // A new SDL texture has no content yet, so the upload below must run even if the pixels have
    // not changed.
    _nativeStale = true;
  }
  // Several updates between two draws cost a single upload.
  if (_nativeStale) {
    SDL_UpdateTexture(_native, nullptr, _pixels.data(), _width * 4);
    _nativeStale = false;
  }
  return _native;
}

// Const because the SDL handle is a mutable cache that Native, also const, has to replace. Calling
// it with nothing held is harmless.
void Texture::ReleaseNative() const {
  if (_native) SDL_DestroyTexture(_native);
  _native = nullptr;
  _nativeOwner = nullptr;
  _nativeStale = true;
}

// Call this before SDL_DestroyRenderer, which frees the renderer's textures itself; a handle kept
// past that point would be destroyed a second time. The pixels remain, so the next Native call
// uploads them to the new renderer.
void Texture::ReleaseAllFor(SDL_Renderer* renderer) {
  for (const Texture* t : Registry())
    if (t->_nativeOwner == renderer) t->ReleaseNative();
}

size_t Texture::LiveCount() { return Registry().size(); }

}  // namespace platform

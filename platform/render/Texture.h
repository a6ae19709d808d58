#pragma once
// An image the renderer can draw: RGBA pixels kept on the CPU side and uploaded to the current
// SDL renderer on first use (and again when the pixels change or the renderer is replaced), so
// textures can be made before the screen exists and survive a renderer being recreated.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/base/Result.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Texture {
public:
  Texture(int width, int height, std::vector<uint8_t> rgba);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // A texture from tightly packed RGBA bytes (width*height*4, top row first); null (and a log
  // line) when a size is not positive or `rgba` is null.
  static std::shared_ptr<Texture> FromRgba(int width, int height, const uint8_t* rgba);
  // Loads a PNG (or another raster format SDL_image reads) or an SVG, which is rendered at
  // `svgScale` times its natural size so it stays crisp on the screen it is drawn on.
  static Result<std::shared_ptr<Texture>> Load(const std::string& path, float svgScale = 1);

  int Width() const { return _width; }
  int Height() const { return _height; }
  Vec2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
  // Image pixels per natural unit: the SVG render scale, 1 for raster images.
  float SourceScale() const { return _sourceScale; }
  // The file it was loaded from; empty for textures made from pixels.
  const std::string& Path() const { return _path; }
  // RGBA bytes, top row first.
  const std::vector<uint8_t>& Pixels() const { return _pixels; }
  // The pixel at (x, y) from the top-left; transparent black when outside.
  Color PixelAt(int x, int y) const;

  // Replaces the pixels with `rgba` of the same size; false (and a log line) otherwise.
  bool Update(const uint8_t* rgba);
  // Replaces the pixels and the size.
  void Update(int width, int height, const uint8_t* rgba);
  // Renders an SVG-loaded texture again at `svgScale` (the screen got bigger or smaller); sprites
  // keep their rectangles because those are in natural units. Raster textures stay as they are.
  Result<void> Rerender(float svgScale);
  bool IsSvg() const { return _svg; }

  // Backend side: the SDL texture for `renderer`, created or refreshed as needed; null on failure.
  SDL_Texture* Native(SDL_Renderer* renderer) const;
  // Backend side: drops every SDL texture made for `renderer`, which is about to be destroyed.
  static void ReleaseAllFor(SDL_Renderer* renderer);
  // Grows whenever the pixels of any texture are replaced (Update, Rerender): a screen that skips
  // unchanged frames draws again after it, whoever draws the texture.
  static uint64_t ChangeCount();
  // Number of live textures (diagnostics).
  static size_t LiveCount();

private:
  void ReleaseNative() const;

  int _width;
  int _height;
  std::vector<uint8_t> _pixels;
  float _sourceScale = 1;
  bool _svg = false;
  std::string _path;
  mutable SDL_Texture* _native = nullptr;
  mutable SDL_Renderer* _nativeOwner = nullptr;
  mutable bool _nativeStale = true;
};

}  // namespace platform

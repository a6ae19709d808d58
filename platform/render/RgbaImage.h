#pragma once
// A CPU-side RGBA bitmap that can be drawn (text lines, generated art): the pixels plus the
// texture made from them, refreshed on the next draw after the pixels change.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Texture.h"

namespace platform {

class RgbaImage {
public:
  RgbaImage() = default;
  // Takes tightly packed RGBA bytes (width*height*4, top row first).
  RgbaImage(int width, int height, std::vector<uint8_t> rgba) { SetPixels(width, height, std::move(rgba)); }

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Empty() const { return _width <= 0 || _height <= 0; }
  const std::vector<uint8_t>& Pixels() const { return _pixels; }
  // Replaces the bitmap; a size that does not match the bytes empties it.
  void SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    bool fits = width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4;
    _width = fits ? width : 0;
    _height = fits ? height : 0;
    _pixels = fits ? std::move(rgba) : std::vector<uint8_t>{};
    _dirty = true;
  }
  // The texture holding the current pixels (made or updated now); null when empty.
  Texture* GetTexture() {
    if (Empty()) return nullptr;
    if (_dirty) {
      if (_texture) _texture->Update(_width, _height, _pixels.data());
      else _texture = Texture::FromRgba(_width, _height, _pixels.data());
      _dirty = false;
    }
    return _texture.get();
  }

private:
  int _width = 0, _height = 0;
  std::vector<uint8_t> _pixels;
  std::shared_ptr<Texture> _texture;
  bool _dirty = true;
};

}  // namespace platform

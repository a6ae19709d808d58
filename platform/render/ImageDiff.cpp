/*
 * Measures how far two screen pictures are apart and can save a copy that shows where.
 * CompareFiles loads both files through LoadRgba and hands their bytes to Compare, which fills one
 * ImageDifference; Within, Describe and SaveMarked then work from that result. Two measures run
 * side by side: the count of pixels that a 3x3 neighbourhood cannot explain, and the plain
 * same-pixel difference behind the mean and the largest value. No state is kept between calls, and
 * load or save failures come back as Error values.
 */
#include "platform/render/ImageDiff.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/Log.h"

namespace platform {

namespace {

// True when every channel of pixel (x, y) of `a` lies within the range of `b`'s 3x3
// neighbourhood of (x, y), widened by `threshold`.
bool Explained(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, int height, int x, int y,
               int threshold) {
  const uint8_t* p = &a[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  // The neighbourhood is cut off at the borders, so a corner pixel is judged against 2x2 pixels
  // and no index leaves the buffer.
  for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny)
    for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
      const uint8_t* q = &b[(static_cast<size_t>(ny) * static_cast<size_t>(width) + static_cast<size_t>(nx)) * 4];
      for (int c = 0; c < 3; ++c) lo[c] = std::min<int>(lo[c], q[c]), hi[c] = std::max<int>(hi[c], q[c]);
    }
  // With a threshold of 24 and neighbours whose red runs from 100 to 140, a red from 76 to 164
  // passes. One channel outside its range is enough to fail the pixel.
  for (int c = 0; c < 3; ++c)
    if (p[c] < lo[c] - threshold || p[c] > hi[c] + threshold) return false;
  return true;
}

}  // namespace

ImageDifference ImageDiff::Compare(int width, int height, const std::vector<uint8_t>& a, int width2, int height2,
                                   const std::vector<uint8_t>& b, int threshold) {
  ImageDifference d;
  d.width = width;
  d.height = height;
  // Negative sizes count as zero here; cast straight to size_t they would wrap to huge values.
  const size_t count = static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height));
  // The buffer lengths are part of the test because the loops below index both vectors without
  // further checks.
  d.sameSize = width == width2 && height == height2 && a.size() == count * 4 && b.size() == count * 4;
  if (!d.sameSize) return d;
  d.pixels = count;
  d.marked.resize(count * 4);
  uint64_t sum = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      const uint8_t* p = &a[i * 4];
      const uint8_t* q = &b[i * 4];
      for (int c = 0; c < 3; ++c) {
        int delta = std::abs(p[c] - q[c]);
        sum += static_cast<uint64_t>(delta);
        d.largest = std::max(d.largest, delta);
      }
      uint8_t* m = &d.marked[i * 4];
      // Both directions are needed. A dot present only in `b` leaves the background pixel of `a`
      // explained, since background also surrounds the dot; only the check of `b` against `a`
      // catches it.
      if (!Explained(a, b, width, height, x, y, threshold) || !Explained(b, a, width, height, x, y, threshold)) {
        ++d.differing;
        m[0] = 255, m[1] = 0, m[2] = 0;
      } else {
        // A pale copy of the picture, so the red marks show where on the screen they are.
        for (int c = 0; c < 3; ++c) m[c] = static_cast<uint8_t>(160 + p[c] * 95 / 255);
      }
      m[3] = 255;
    }
  // Each pixel added three channel differences to the sum, hence count * 3. An empty picture has a
  // mean of 0 instead of a division by zero.
  d.mean = count ? static_cast<double>(sum) / static_cast<double>(count * 3) : 0;
  return d;
}

Result<std::vector<uint8_t>> ImageDiff::LoadRgba(const std::string& path, int& width, int& height) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return Error{Cat("cannot read the picture '", path, "': ", IMG_GetError())};
  // Palette, grey and RGB files all become four bytes per pixel in R, G, B, A memory order, the
  // layout Compare indexes.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return Error{Cat("cannot convert the picture '", path, "': ", SDL_GetError())};
  width = rgba->w;
  height = rgba->h;
  std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be larger than width * 4; the padding must not
  // reach the packed vector.
  for (int y = 0; y < height; ++y)
    std::memcpy(&px[static_cast<size_t>(y) * static_cast<size_t>(width) * 4],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                static_cast<size_t>(width) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return px;
}

Result<ImageDifference> ImageDiff::CompareFiles(const std::string& a, const std::string& b, int threshold) {
  int w = 0, h = 0, w2 = 0, h2 = 0;
  auto pa = LoadRgba(a, w, h);
  if (!pa) return Error{pa.error()};
  auto pb = LoadRgba(b, w2, h2);
  if (!pb) return Error{pb.error()};
  return Compare(w, h, *pa, w2, h2, *pb, threshold);
}

bool ImageDiff::Within(const ImageDifference& diff, const ImageTolerance& tolerance) {
  // The tolerance's threshold is not read here: it takes effect in Compare, which has to be given
  // it. At the default fraction of 0.0005, a 720x1280 picture may have up to 460 differing pixels.
  return diff.sameSize && diff.DifferingFraction() <= tolerance.maxDifferingFraction && diff.mean <= tolerance.maxMean;
}

std::string ImageDiff::Describe(const ImageDifference& diff) {
  if (!diff.sameSize) return Cat("the sizes differ (the first is ", diff.width, "x", diff.height, ")");
  char text[128];
  std::snprintf(text, sizeof text, "%.3f%% of pixels differ (largest %d, mean %.2f)", diff.DifferingFraction() * 100,
                diff.largest, diff.mean);
  return text;
}

Result<void> ImageDiff::SaveMarked(const ImageDifference& diff, const std::string& path) {
  if (diff.marked.empty()) return Error{"there is no marked picture to save (the sizes differ)"};
  // The surface borrows the bytes of diff.marked without copying them, so `diff` must outlive it;
  // SDL_FreeSurface leaves those bytes alone. Saving only reads them, which is why the const_cast
  // does no harm.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(diff.marked.data()), diff.width,
                                                      diff.height, 32, diff.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return Error{Cat("cannot make the marked picture: ", SDL_GetError())};
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) return Error{Cat("cannot write '", path, "': ", IMG_GetError())};
  return {};
}

}  // namespace platform

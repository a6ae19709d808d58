#pragma once
// How far two pictures of the same screen are apart. The window's GPU and the headless canvas's
// software rasteriser draw the same scene, texel for texel for text and art, but they put the
// anti-aliased rim of a shape half a pixel apart: an edge pixel of one picture may be any mix of
// the colours around it in the other. So a pixel counts as differing only when its colour lies
// outside the range of the other picture's 3x3 neighbourhood (by more than the threshold), in
// either direction. A fault (a missing node, a wrong colour, a layout off by two pixels or more)
// changes pixels no neighbour explains, which the tolerance refuses.
//
//   auto diff = ImageDiff::CompareFiles("headless/start.png", "window/start.png");
//   if (diff && ImageDiff::Within(*diff, {})) ...

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Result.h"

namespace platform {

struct ImageDifference {
  int width = 0, height = 0;  // of the first picture
  bool sameSize = false;      // false: nothing else was compared
  uint64_t pixels = 0;        // pixels compared
  uint64_t differing = 0;     // pixels no neighbour in the other picture explains (see above)
  int largest = 0;            // the largest channel difference of one pixel to the same pixel (0..255)
  double mean = 0;            // the mean channel difference, pixel to same pixel, over all (0..255)
  std::vector<uint8_t> marked;  // RGBA: the first picture faded, differing pixels in red

  double DifferingFraction() const { return pixels ? static_cast<double>(differing) / static_cast<double>(pixels) : 0; }
};

struct ImageTolerance {
  int threshold = 24;                    // levels a colour may lie outside its neighbours' range
  double maxDifferingFraction = 0.0005;  // of the pixels may still differ
  double maxMean = 2.0;                  // pixel to same pixel: rims alone stay well below
};

class ImageDiff {
public:
  // Compares two tightly packed RGBA pictures (alpha ignored: screens are opaque).
  static ImageDifference Compare(int width, int height, const std::vector<uint8_t>& a, int width2, int height2,
                                 const std::vector<uint8_t>& b, int threshold = ImageTolerance{}.threshold);
  // Loads both PNG files and compares them; an error when either cannot be read.
  static Result<ImageDifference> CompareFiles(const std::string& a, const std::string& b,
                                              int threshold = ImageTolerance{}.threshold);
  // True when the pictures are the same size and their difference is inside the tolerance.
  static bool Within(const ImageDifference& diff, const ImageTolerance& tolerance);
  // One line for a report: "0.013% of pixels differ (largest 61, mean 0.04)".
  static std::string Describe(const ImageDifference& diff);
  // Writes the marked picture of `diff` as a PNG.
  static Result<void> SaveMarked(const ImageDifference& diff, const std::string& path);
  // Loads a PNG as tightly packed RGBA.
  static Result<std::vector<uint8_t>> LoadRgba(const std::string& path, int& width, int& height);
};

}  // namespace platform

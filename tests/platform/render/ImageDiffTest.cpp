// The screenshot comparison: rims that two rasterisers put half a pixel apart pass, anything a
// player would see as different does not.
#include "platform/render/ImageDiff.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/ScratchDir.h"

using namespace platform;

namespace {

constexpr int kSize = 80;  // large enough that one column of rim barely moves the mean

struct Picture {
  std::vector<uint8_t> px = std::vector<uint8_t>(kSize * kSize * 4, 0);
  void Set(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* p = &px[(y * kSize + x) * 4];
    p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
  }
  // A light background with a dark square from `x0` to `x1` (exclusive) across rows 10..29; the
  // column at `rim` (if any) is a half mix, as an anti-aliased edge.
  static Picture Square(int x0, int x1, int rim = -1) {
    Picture p;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        bool inside = y >= 10 && y < 30 && x >= x0 && x < x1;
        uint8_t v = inside ? 40 : 230;
        if (y >= 10 && y < 30 && x == rim) v = 135;
        p.Set(x, y, v, v, v);
      }
    return p;
  }
};

ImageDifference Compare(const Picture& a, const Picture& b) {
  return ImageDiff::Compare(kSize, kSize, a.px, kSize, kSize, b.px);
}

TEST(ImageDiffTest, RimsHalfAPixelApartPassAndVisibleChangesDoNot) {
  const Picture reference = Picture::Square(10, 30);
  struct Case {
    const char* what;
    std::function<Picture()> make;
    bool within;
  };
  const Case cases[] = {
      {"the same picture", [] { return Picture::Square(10, 30); }, true},
      {"the left rim half covered outside", [] { return Picture::Square(10, 30, 9); }, true},
      {"the right rim half covered inside", [] { return Picture::Square(10, 30, 29); }, true},
      {"a square one pixel wider", [] { return Picture::Square(10, 31); }, true},
      {"a square two pixels to the right", [] { return Picture::Square(12, 32); }, false},
      {"a square that is missing", [] { return Picture::Square(0, 0); }, false},
      {"a one-pixel line drawn across the background",
       [] {
         Picture p = Picture::Square(10, 30);
         for (int x = 0; x < kSize; ++x) p.Set(x, 35, 40, 40, 40);
         return p;
       },
       false},
      {"the square in another colour",
       [] {
         Picture p = Picture::Square(10, 30);
         for (int y = 10; y < 30; ++y)
           for (int x = 10; x < 30; ++x) p.Set(x, y, 40, 90, 40);
         return p;
       },
       false},
      {"every pixel three levels lighter",
       [] {
         Picture p = Picture::Square(10, 30);
         for (size_t i = 0; i < p.px.size(); i += 4)
           for (int c = 0; c < 3; ++c) p.px[i + c] = static_cast<uint8_t>(p.px[i + c] + 3);
         return p;
       },
       false},
  };
  for (const Case& c : cases) {
    const ImageDifference d = Compare(reference, c.make());
    // A lenient fraction for these tiny pictures; the mean and the neighbourhood rule decide.
    EXPECT_EQ(ImageDiff::Within(d, {.threshold = 24, .maxDifferingFraction = 0.001, .maxMean = 2.0}), c.within)
        << c.what << ": " << ImageDiff::Describe(d);
  }
}

TEST(ImageDiffTest, PicturesOfDifferentSizesNeverMatch) {
  const Picture a = Picture::Square(10, 30);
  std::vector<uint8_t> smaller(static_cast<size_t>(kSize) * (kSize - 1) * 4, 0);
  const ImageDifference d = ImageDiff::Compare(kSize, kSize, a.px, kSize, kSize - 1, smaller);
  EXPECT_FALSE(d.sameSize);
  EXPECT_FALSE(ImageDiff::Within(d, {}));
  EXPECT_NE(ImageDiff::Describe(d).find("sizes differ"), std::string::npos);
}

TEST(ImageDiffTest, FilesRoundTripAndUnreadableOnesAreErrors) {
  ScratchDir dir;
  const Picture a = Picture::Square(10, 30), b = Picture::Square(12, 32);
  const ImageDifference d = Compare(a, b);
  ASSERT_TRUE(ImageDiff::SaveMarked(d, dir.File("marked.png")).ok());
  int w = 0, h = 0;
  auto marked = ImageDiff::LoadRgba(dir.File("marked.png"), w, h);
  ASSERT_TRUE(marked.ok()) << marked.error();
  EXPECT_EQ(w, kSize);
  EXPECT_EQ(h, kSize);
  // The marked picture compared with itself from the file is the same picture.
  auto same = ImageDiff::CompareFiles(dir.File("marked.png"), dir.File("marked.png"));
  ASSERT_TRUE(same.ok());
  EXPECT_EQ(same->differing, 0u);
  auto missing = ImageDiff::CompareFiles(dir.File("marked.png"), dir.File("nothing-here.png"));
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("nothing-here.png"), std::string::npos);
}

}  // namespace

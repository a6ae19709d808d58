/*
 * Tests that ImgUV shifts the UV rectangle of one RawImage below it as frames pass, leaving a
 * second one alone.
 */
#include "SUIFW/Helps/ImgUV.h"

#include <gtest/gtest.h>

#include "platform/ui/RawImage.h"
#include "platform/ui/UiFixture.h"

using namespace platform;
using SUIFW::Helps::ImgUV;

namespace iqtest {
namespace {

class ImgUVTest : public UiFixture {};

TEST_F(ImgUVTest, TheFirstRawImageBelowScrollsByTheFrameTimeTimesTheSpeed) {
  GameObject* band = MakeNode("Band", MakeCanvas("Canvas"), {720, 100});
  // Placed first and switched off, this node shows that the search goes by order and includes
  // inactive children.
  GameObject* hidden = MakeNode("Hidden", band, {10, 10});
  hidden->SetActive(false);
  auto* first = hidden->AddComponent<RawImage>();
  auto* second = MakeNode("Other", band, {10, 10})->AddComponent<RawImage>();
  auto* uv = band->AddComponent<ImgUV>();
  uv->SetPlaySpeed(0.5f);
  Frames(3, 1.0f / 32);
  // Each frame shows the offset reached before it: 0, 1/64, 2/64.
  EXPECT_EQ(first->UvRect(), (Rect{2.0f / 64, 0, 1, 1}));
  EXPECT_FLOAT_EQ(uv->RectX(), 3.0f / 64);
  EXPECT_EQ(second->UvRect(), (Rect{0, 0, 1, 1}));
}

}  // namespace
}  // namespace iqtest

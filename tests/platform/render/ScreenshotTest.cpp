/*
 * Renders small scenes without a window and checks what a screenshot leaves on disk, how failures
 * are reported, and when drawing really happens. Pictures are read back through Texture, so the
 * file is checked as well as the frame.
 */
#include <filesystem>
#include <fstream>

#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"
#include "support/ScratchDir.h"

using namespace platform;

namespace iqtest {
namespace {

class ScreenshotTest : public UiFixture {};

TEST_F(ScreenshotTest, WritesAPngOfTheFrame) {
  ScreenOptions o;
  o.width = 360;
  o.height = 640;
  OpenScreen(o);
  GameObject* canvas = MakeCanvas("Canvas");
  // The 360 x 640 screen shows the canvas at scale 0.5, so this centred square covers 100 x 100
  // pixels around (180, 320). Pixel (5, 5) lies well outside it and shows the opaque black
  // background.
  Image* img = MakeNode("Square", canvas, {200, 200})->AddComponent<Image>();
  img->SetColor(Color::FromRgb(0x33cc66));
  Frames(1);
  ScratchDir dir;
  std::string path = dir.File("shot.png");
  ASSERT_TRUE(Screen::Screenshot(path)) << "screenshot failed";
  std::ifstream in(path, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  // A PNG file starts with a non-text byte, so the letters begin at index 1. If the read fails,
  // the zeroed buffer makes the comparison fail.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  auto shot = Texture::Load(path);
  ASSERT_TRUE(shot) << shot.error();
  EXPECT_EQ(shot.value()->Width(), 360);
  EXPECT_EQ(shot.value()->Height(), 640);
  Rgba centre = ToRgba(shot.value()->PixelAt(180, 320));
  EXPECT_EQ(centre, (Rgba{0x33, 0xcc, 0x66, 255}));
  EXPECT_EQ(ToRgba(shot.value()->PixelAt(5, 5)), (Rgba{0, 0, 0, 255}));
}

TEST_F(ScreenshotTest, UnwritablePathIsAnErrorNotACrash) {
  Frames(1);
  auto r = Screen::Screenshot("/nonexistent-dir/shot.png");
  EXPECT_FALSE(r);
  EXPECT_FALSE(r.error().empty());
  Screen::Close();
  EXPECT_FALSE(Screen::Screenshot("/tmp/never.png"));
}

}  // namespace
}  // namespace iqtest

namespace iqtest {
namespace {

TEST_F(ScreenshotTest, OnDemandScreensDrawOnlyWhenRead) {
  ScreenOptions o;
  o.renderOnDemand = true;
  OpenScreen(o);
  std::vector<std::string> drawn;
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* node = MakeNode("Probe", canvas, {100, 100});
  node->AddComponent<DrawRecorder>(&drawn);
  // Running frames only makes the picture stale; the next read draws it once, however many frames
  // went by.
  Frames(5);
  EXPECT_TRUE(drawn.empty());
  Screen::ReadPixel(0, 0);
  EXPECT_EQ(drawn.size(), 1u);
  Screen::ReadPixel(1, 1);  // nothing ran since: no new drawing
  EXPECT_EQ(drawn.size(), 1u);
  Frames(1);
  ScratchDir dir;
  ASSERT_TRUE(Screen::Screenshot(dir.File("shot.png")));
  EXPECT_EQ(drawn.size(), 2u);
}

}  // namespace
}  // namespace iqtest

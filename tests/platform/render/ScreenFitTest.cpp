/*
 * Checks how a surface of a given pixel size maps onto the 720 x 1280 reference canvas, first as
 * plain arithmetic and then through an opened screen. One uniform scale is found, and the
 * letterbox flag decides whether spare pixels stay outside a centred viewport or enlarge the
 * canvas. The cases that open the screen also close it, because Screen is reached through static
 * calls and the tests share it.
 */
#include "platform/render/ScreenFit.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace {

struct FitCase {
  const char* name;
  Vec2 pixels;
  bool letterbox;
  float scale;
  Vec2 canvas;
  Rect viewport;
};

TEST(ScreenFitTest, ScalesTheReferenceCanvasToFitEveryScreen) {
  // The scale is the smaller of width / 720 and height / 1280: 1536 x 2048 gives min(2.13, 1.6) =
  // 1.6, and without letterboxing the canvas becomes 960 x 1280. With letterboxing, 1000 x 1000
  // gives a viewport 562.5 wide, expected as 563, and the left bar is 437 / 2 cut down to 218.
  const FitCase cases[] = {
      {"reference size", {720, 1280}, true, 1, {720, 1280}, {0, 0, 720, 1280}},
      {"full HD portrait", {1080, 1920}, true, 1.5f, {720, 1280}, {0, 0, 1080, 1920}},
      {"small window", {360, 640}, true, 0.5f, {720, 1280}, {0, 0, 360, 640}},
      {"square window: bars left and right", {1000, 1000}, true, 1000.f / 1280, {720, 1280}, {218, 0, 563, 1000}},
      {"landscape window: bars", {1920, 1080}, true, 1080.f / 1280, {720, 1280}, {656, 0, 608, 1080}},
      {"wide window: bars above and below", {900, 1280}, true, 1, {720, 1280}, {90, 0, 720, 1280}},
      {"tall phone grows the canvas", {1080, 2340}, false, 1.5f, {720, 1560}, {0, 0, 1080, 2340}},
      {"wide screen grows the canvas", {1600, 1280}, false, 1, {1600, 1280}, {0, 0, 1600, 1280}},
      {"tablet limited by height", {1536, 2048}, false, 1.6f, {960, 1280}, {0, 0, 1536, 2048}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFit f = ScreenFit::Compute(c.pixels, {720, 1280}, c.letterbox);
    EXPECT_FLOAT_EQ(f.scale, c.scale);
    EXPECT_NEAR(f.canvasSize.x, c.canvas.x, 1e-3);
    EXPECT_NEAR(f.canvasSize.y, c.canvas.y, 1e-3);
    EXPECT_EQ(f.viewport, c.viewport);
    // The whole reference area is always on screen.
    EXPECT_GE(f.canvasSize.x, 720 - 1e-3);
    EXPECT_GE(f.canvasSize.y, 1280 - 1e-3);
  }
}

TEST(ScreenFitTest, PixelsAndCanvasPointsMapBothWays) {
  ScreenFit f = ScreenFit::Compute({1000, 1000}, {720, 1280}, true);
  Transform2D toPx = f.CanvasToPixels();
  // Canvas origin is the bottom-left of the viewport; pixel rows run downwards.
  Vec2 origin = toPx.Apply({0, 0});
  EXPECT_NEAR(origin.x, 218, 1e-3);
  EXPECT_NEAR(origin.y, 1000, 0.5);
  for (Vec2 p : {Vec2{0, 0}, Vec2{360, 640}, Vec2{720, 1280}, Vec2{12.5f, 1000}}) {
    Vec2 back = f.PixelToCanvas(toPx.Apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
}

TEST(ScreenFitTest, ZeroSizedSurfaceGivesAnEmptyFitInsteadOfDividingByZero) {
  // Both ratios are 0 here, so mapping a pixel back would divide by zero; the point must come out
  // as the origin instead.
  ScreenFit f = ScreenFit::Compute({0, 0}, {720, 1280}, true);
  EXPECT_EQ(f.scale, 0);
  EXPECT_EQ(f.PixelToCanvas({10, 10}), (Vec2{0, 0}));
}

TEST(ScreenFitTest, HeadlessScreenUsesTheFitAndSafeArea) {
  ScreenOptions o;
  o.mode = ScreenMode::Headless;
  o.width = 1080;
  o.height = 2340;
  o.letterbox = false;
  // The insets are in canvas units, not pixels: at scale 1.5 the lower 34 stays 34, and the upper
  // 44 puts the top edge at 1560 - 44 = 1516.
  o.safeArea = {0, 34, 0, 44};
  ASSERT_TRUE(Screen::Open(o));
  EXPECT_TRUE(Screen::IsHeadless());
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_NEAR(Screen::CanvasSize().y, 1560, 1e-3);
  Rect safe = Screen::SafeArea();
  EXPECT_NEAR(safe.y, 34, 1e-3);
  EXPECT_NEAR(safe.yMax(), 1560 - 44, 1e-3);
  EXPECT_TRUE(Screen::ResizeHeadless(720, 1280));
  EXPECT_NEAR(Screen::CanvasSize().y, 1280, 1e-3);
  Screen::Close();
  EXPECT_FALSE(Screen::IsOpen());
  EXPECT_EQ(Screen::CanvasSize(), (Vec2{720, 1280}));
}

}  // namespace

namespace {

TEST(ScreenOpenTest, AutoModeFallsBackToHeadlessWithOneInfoLineWhenThereIsNoDisplay) {
  if (platform::RenderDevice::DisplayAvailable()) GTEST_SKIP() << "a display is reachable here";
  // The capture has to start before Open, or the line logged while opening would be missed.
  platform::Log::Capture capture;
  platform::ScreenOptions o;
  o.mode = platform::ScreenMode::Auto;
  ASSERT_TRUE(platform::Screen::Open(o));
  EXPECT_TRUE(platform::Screen::IsHeadless());
  EXPECT_EQ(platform::Screen::Width(), 720);
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Info, "headless"));
  platform::Screen::Close();
  platform::Engine::ResetForTests();
}

}  // namespace

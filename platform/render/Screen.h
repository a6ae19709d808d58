#pragma once
// The screen service: opens the window or the headless canvas, installs the frame backend that
// goes with it, and draws each frame in the Render phase: letterbox bars, the canvas background,
// then the render passes (the UI canvases are one) in order. Headless is chosen by the options
// (`--headless`), or when no display is reachable (logged once as an info line).
//
// A frame in which nothing visible changed is neither drawn nor presented: each pass sums up what
// it would draw in a signature, and when every signature, the screen's own settings and the
// textures are as they were at the last drawn frame, the picture from then still stands. Exposed
// windows, new passes and screenshots always draw; a resized window draws its next few frames,
// since a GPU driver may hand the first of them a buffer of the old size.
//
//   Screen::Open({.mode = ScreenMode::Headless});   // 720x1280 software canvas
//   Engine::Instance().RunFrames(1);
//   Screen::Screenshot("/tmp/shot.png");

#include <functional>
#include <string>

#include "platform/Math.h"
#include "platform/base/Result.h"
#include "platform/render/ScreenFit.h"

namespace platform {

class DrawContext;
class RenderDevice;

enum class ScreenMode { Auto, Window, Headless };

// Insets of the safe area (notches, rounded corners, home bar), in reference pixels.
struct SafeAreaInsets {
  float left = 0, bottom = 0, right = 0, top = 0;
};

struct ScreenOptions {
  ScreenMode mode = ScreenMode::Auto;
  Vec2 referenceResolution{720, 1280};
  int width = 0;   // headless: surface size (default: the reference resolution);
  int height = 0;  // window: initial size (default: 9:16 at about 85% of the display height)
  std::string title = "成语答题";
  bool letterbox = true;  // see ScreenFit: bars outside the reference canvas, or a canvas that grows
  bool vsync = false;
  bool softwareRenderer = false;  // window: SDL's software renderer instead of the one SDL picks
  Color background = Color::FromRgb(0x20242c);
  Color bars = Color::Black();
  SafeAreaInsets safeArea;
  bool installBackend = true;  // install the window or headless FrameBackend into the engine
  // Headless only: frames skip drawing, and reading pixels or taking a screenshot draws the
  // current state first. Long scripted runs then pay for drawing only when they look.
  bool renderOnDemand = false;
  // Skip drawing (and presenting) frames in which nothing visible changed.
  bool skipUnchangedFrames = true;
};

// How many frames the Render phase drew and how many it skipped as unchanged.
struct ScreenFrameCounts {
  uint64_t drawn = 0;
  uint64_t skipped = 0;
};

class Screen {
public:
  // Opens the screen (closing one already open); false (and a log line) when nothing could open.
  static bool Open(const ScreenOptions& options = {});
  // Closes the window or canvas and removes the backend it installed.
  static void Close();
  static bool IsOpen();
  static bool IsHeadless();
  static const ScreenOptions& Options();
  static RenderDevice* Device();

  // [SECTION] Geometry

  // Where the canvas sits on the surface; with no screen open, the reference canvas at scale 1.
  static const ScreenFit& Fit();
  // The canvas size in reference units (the root canvases' rectangle).
  static Vec2 CanvasSize();
  // Surface size in pixels.
  static int Width();
  static int Height();
  // The part of the canvas clear of notches and rounded corners, in canvas space.
  static Rect SafeArea();
  static void SetSafeAreaInsets(SafeAreaInsets insets);
  // Recomputes the fit after the surface changed size (the window backend calls this).
  static void Refit();
  // Headless: a new surface size; false for a window or a bad size.
  static bool ResizeHeadless(int width, int height);
  // A surface pixel (y down) to canvas space.
  static Vec2 PixelToCanvas(Vec2 pixel);

  // [SECTION] Drawing

  using RenderPass = std::function<void(DrawContext&)>;
  // What a pass would draw, summed up: equal values draw equal pixels. Asked right before the
  // pass draws, in the same call, so a pass may keep what it gathered for it.
  using PassSignature = std::function<uint64_t()>;
  // Adds a pass drawn in ascending `order` (the UI canvases draw at 0); returns its id. A pass
  // without a signature counts as changed every frame.
  static int AddRenderPass(int order, RenderPass pass, PassSignature signature = {});
  static void RemoveRenderPass(int id);
  // Draws a frame now, changed or not.
  static void RenderNow();
  // What the Render phase runs: draws a frame unless nothing visible changed since the last one
  // drawn; true when it drew.
  static bool RenderIfChanged();
  // Makes the next frame draw even if the scene is unchanged (the window lost its picture).
  static void Invalidate();
  // Frames the Render phase drew and skipped since the screen opened.
  static ScreenFrameCounts FrameCounts();
  // True once after a frame was drawn: the window presents only frames that were drawn.
  static bool TakePresent();
  // Outlines of every UI node on top of the frame, for finding layout mistakes.
  static void SetDebugOutlines(bool on);
  static bool DebugOutlines();

  // [SECTION] Reading back

  // Draws the current state and writes it as a PNG.
  static Result<void> Screenshot(const std::string& path);
  // The colour of surface pixel (x, y), y down; transparent black when closed or outside.
  static Color ReadPixel(int x, int y);
  // The colour at a canvas-space point (y up).
  static Color ReadCanvasPixel(Vec2 canvasPoint);
};

}  // namespace platform

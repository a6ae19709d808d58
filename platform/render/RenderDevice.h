#pragma once
// The SDL renderer everything is drawn with: an accelerated renderer on a resizable window, or a
// software renderer drawing into an RGBA surface for headless runs. Both draw the same scene;
// the headless surface can be read back and saved as a PNG.

#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/base/Result.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace platform {

struct WindowSettings {
  std::string title = "成语答题";
  int width = 0;   // 0: a 9:16 window about 85% of the display's height
  int height = 0;
  bool vsync = false;
  // SDL's software renderer instead of the one SDL picks (an accelerated one where there is any).
  // Also chosen by SDL_RENDER_DRIVER=software. It never loads a GL library.
  bool softwareRenderer = false;
};

class RenderDevice {
public:
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // A software renderer on a width x height RGBA surface; null (and a log line) on failure.
  static std::unique_ptr<RenderDevice> CreateHeadless(int width, int height);
  // A window with the renderer SDL picks (software when asked, or when no other works); null
  // (and a log line) on failure.
  static std::unique_ptr<RenderDevice> OpenWindow(const WindowSettings& settings);
  // True when SDL can open a window here (a display server is reachable).
  static bool DisplayAvailable();

  bool IsHeadless() const { return _window == nullptr; }
  // True when SDL's software renderer draws (always headless; a window when asked or when
  // nothing else works). Some shapes draw differently there, see DrawContext.
  bool IsSoftware() const { return _software; }
  // The SDL render driver in use ("opengl", "software", ...).
  std::string RendererName() const;
  // The drawable size in pixels.
  Vec2 PixelSize() const;
  // The window size in window coordinates (mouse events), which differs on high-DPI screens.
  Vec2 WindowSize() const;
  // Headless: replaces the surface with one of the new size (contents cleared).
  bool ResizeHeadless(int width, int height);

  // Fills the whole target with `c` (clip rect ignored).
  void Clear(Color c);
  // Fills a pixel rectangle (y down).
  void FillPixelRect(Rect px, Color c);
  // Hands queued drawing to the target (headless reads see everything drawn so far).
  void Flush();
  // Shows the frame on the window; headless: same as Flush.
  void Present();

  // The colour of pixel (x, y), y down; transparent black when outside.
  Color ReadPixel(int x, int y);
  // Writes the current frame as a PNG.
  Result<void> Screenshot(const std::string& path);

  SDL_Renderer* NativeRenderer() const { return _renderer; }
  SDL_Window* NativeWindow() const { return _window; }

private:
  RenderDevice() = default;
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  SDL_Surface* _surface = nullptr;  // headless target
  bool _videoInit = false;
  bool _software = true;
};

}  // namespace platform

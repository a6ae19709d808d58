/*
 * Owns the SDL window, renderer and headless surface, and offers the few operations that work on
 * the whole target: clear, fill, present and read back. CreateHeadless draws in software into
 * _surface, while OpenWindow draws to a window and falls back to software when no accelerated
 * renderer can be made. Which of _surface and _window is set decides how Present, ReadPixel and
 * Screenshot behave. SDL may queue drawing, so the read-back methods flush first. On a window they
 * must run before Present, after which SDL no longer guarantees the back buffer's contents.
 */
#include "platform/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/render/Texture.h"

namespace platform {

namespace {

// Rounds to the nearest level instead of cutting off: 0.5 gives 127.5 and so 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }

// SDL_RENDER_DRIVER=software (SDL reads it as a hint) asks for the software renderer too.
bool SoftwareAskedFor() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return driver && SDL_strcasecmp(driver, "software") == 0;
}

// The software renderer draws into the window's surface. Left to itself, SDL on X11 backs that
// surface with a GL texture, which loads Mesa (about 100 MB and a thread per core) only to copy
// finished frames; the window system's own shared-memory image does the same. A value set in
// the environment still wins.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool InitVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

// Order matters: textures belong to their renderer and are released while it still exists, and the
// renderer goes before the surface or window it draws into.
RenderDevice::~RenderDevice() {
  if (_renderer) {
    Texture::ReleaseAllFor(_renderer);
    SDL_DestroyRenderer(_renderer);
  }
  if (_surface) SDL_FreeSurface(_surface);
  if (_window) SDL_DestroyWindow(_window);
  if (_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Goes through ResizeHeadless, so the first surface and later ones are made in the same way.
// _software needs no setting, as it starts out true.
std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int width, int height) {
  std::unique_ptr<RenderDevice> dev(new RenderDevice());
  if (!dev->ResizeHeadless(width, height)) return nullptr;
  return dev;
}

// Builds the new surface and renderer completely before touching the old pair, so a failure
// returns false with the device still usable at its old size. Success changes the native renderer:
// pointers to the old one, and textures made with it, are no longer valid.
bool RenderDevice::ResizeHeadless(int width, int height) {
  if (_window) return false;
  if (width <= 0 || height <= 0) {
    Log::Error(Cat("headless screen needs a positive size, got ", width, "x", height));
    return false;
  }
  // Opaque like a real screen, so screenshots have no stray translucent pixels.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
  if (!surface) {
    Log::Error(Cat("cannot make a ", width, "x", height, " headless surface: ", SDL_GetError()));
    return false;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error(Cat("cannot make the software renderer: ", SDL_GetError()));
    SDL_FreeSurface(surface);
    return false;
  }
  if (_renderer) {
    Texture::ReleaseAllFor(_renderer);
    SDL_DestroyRenderer(_renderer);
  }
  if (_surface) SDL_FreeSurface(_surface);
  _surface = surface;
  _renderer = renderer;
  // The blend mode belongs to the renderer, and a new one starts without blending, so it is set
  // again after each resize. Without it, translucent fills would overwrite what lies below them.
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  return true;
}

bool RenderDevice::DisplayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen")) return false;
  // Checked before SDL is started, so a machine with neither variable set gets its answer without
  // bringing up the video subsystem.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
  if (!InitVideo()) return false;
  bool any = SDL_GetNumVideoDisplays() > 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return any;
}

std::unique_ptr<RenderDevice> RenderDevice::OpenWindow(const WindowSettings& settings) {
  // Asked before InitVideo, since afterwards the flag is set either way. The no-display exit below
  // uses it to leave video running for whoever had started it.
  const bool videoWasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (!InitVideo()) {
    Log::Error(Cat("cannot start SDL video: ", SDL_GetError()));
    return nullptr;
  }
  // Without a display SDL falls back to drivers that show nothing; a window nobody can see is a
  // failure, unless those drivers were asked for (tests of the window path without a display).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
  // SDL_VIDEODRIVER=offscreen with the offscreen driver in use goes on to open a window; the same
  // driver with the variable unset is refused.
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(wanted && SDL_strcasecmp(wanted, driver) == 0)) {
    Log::Error(Cat("cannot open a window: no display (SDL found only its '", driver, "' video driver; is DISPLAY set?)"));
    if (!videoWasUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<RenderDevice> dev(new RenderDevice());
  dev->_videoInit = true;
  int w = settings.width, h = settings.height;
  // One missing dimension replaces both, so a width given without a height is dropped. A usable
  // height of 1280 gives h = 1088 and w = 1088 * 9 / 16 = 612. The floor of 320 gives a width of
  // 180, which matches the minimum window size set below.
  if (w <= 0 || h <= 0) {
    SDL_Rect usable{0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 720, 1280};
    h = std::max(320, static_cast<int>(usable.h * 0.85f));
    w = h * 9 / 16;
  }
  // Linear filtering for scaled sprites; vsync is optional because the loop paces itself.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  dev->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // Returning null destroys `dev`, and its destructor frees just the parts made so far, so the
  // failure exits from here on need no cleanup of their own.
  if (!dev->_window) {
    Log::Error(Cat("cannot open the window: ", SDL_GetError()));
    return nullptr;
  }
  SDL_SetWindowMinimumSize(dev->_window, 180, 320);
  if (!settings.softwareRenderer && !SoftwareAskedFor()) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    dev->_renderer = SDL_CreateRenderer(dev->_window, -1, flags);
    if (!dev->_renderer) Log::Warning(Cat("no accelerated renderer (", SDL_GetError(), "); drawing in software"));
  }
  // Reached without a renderer in two cases: software was asked for, or the accelerated attempt
  // failed.
  if (!dev->_renderer) dev->_renderer = CreateSoftwareRenderer(dev->_window);
  if (!dev->_renderer) {
    Log::Error(Cat("cannot make a renderer for the window: ", SDL_GetError()));
    return nullptr;
  }
  SDL_RendererInfo info{};
  // Taken from the renderer actually obtained rather than from the settings, because the fallback
  // above may have chosen software without being asked.
  dev->_software = SDL_GetRendererInfo(dev->_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  Log::Info(Cat("window renderer: ", dev->RendererName(), " (video driver ", SDL_GetCurrentVideoDriver(), ")"));
  SDL_SetRenderDrawBlendMode(dev->_renderer, SDL_BLENDMODE_BLEND);
  return dev;
}

std::string RenderDevice::RendererName() const {
  SDL_RendererInfo info{};
  if (!_renderer || SDL_GetRendererInfo(_renderer, &info) != 0 || !info.name) return {};
  return info.name;
}

Vec2 RenderDevice::PixelSize() const {
  int w = 0, h = 0;
  if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 RenderDevice::WindowSize() const {
  // Without a window, one window unit is one pixel.
  if (!_window) return PixelSize();
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void RenderDevice::Clear(Color c) {
  // The clip stays off afterwards, so a FillPixelRect that follows is not cut by a rectangle left
  // from earlier drawing.
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawColor(_renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_RenderClear(_renderer);
}

void RenderDevice::FillPixelRect(Rect px, Color c) {
  SDL_FRect r{px.x, px.y, px.width, px.height};
  // SDL mixes this colour in by the renderer's draw blend mode, set to blending at creation, so an
  // alpha below 1 lets the old pixels show through.
  SDL_SetRenderDrawColor(_renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_RenderFillRectF(_renderer, &r);
}

void RenderDevice::Flush() {
  if (_renderer) SDL_RenderFlush(_renderer);
}

void RenderDevice::Present() {
  if (!_renderer) return;
  if (_window) SDL_RenderPresent(_renderer);
  else SDL_RenderFlush(_renderer);
}

Color RenderDevice::ReadPixel(int x, int y) {
  Flush();
  Uint8 px[4] = {0, 0, 0, 0};
  Vec2 size = PixelSize();
  // This also covers a device without a renderer: PixelSize is then 0x0, so each coordinate counts
  // as outside and the null renderer is never read from.
  if (x < 0 || y < 0 || x >= size.x || y >= size.y) return Color::Clear();
  if (_surface) {
    SDL_LockSurface(_surface);
    // The pitch counts bytes, so the row is found through a byte pointer before being indexed as
    // 32-bit pixels.
    const Uint8* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    SDL_UnlockSurface(_surface);
    // The XRGB surface has no alpha channel, and SDL reports such pixels as fully opaque.
    SDL_GetRGBA(value, _surface->format, &px[0], &px[1], &px[2], &px[3]);
  } else {
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(_renderer, &r, SDL_PIXELFORMAT_RGBA32, px, 4);
  }
  return {px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, px[3] / 255.f};
}

Result<void> RenderDevice::Screenshot(const std::string& path) {
  if (!_renderer) return Error{"no renderer to take a screenshot from"};
  Flush();
  if (_surface) {
    if (IMG_SavePNG(_surface, path.c_str()) != 0) return Error{Cat("cannot write '", path, "': ", IMG_GetError())};
    return {};
  }
  Vec2 size = PixelSize();
  // Opaque, as the headless surface is: the two kinds of screenshot are the same kind of file.
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                     SDL_PIXELFORMAT_XRGB8888);
  if (!shot) return Error{Cat("cannot make the screenshot surface: ", SDL_GetError())};
  int rc = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_XRGB8888, shot->pixels, shot->pitch);
  // Saving is skipped when the read failed, and both outcomes pass through the single
  // SDL_FreeSurface below. SDL_image reports through SDL's own error string, so one message serves
  // both failures.
  if (rc == 0) rc = IMG_SavePNG(shot, path.c_str());
  SDL_FreeSurface(shot);
  if (rc != 0) return Error{Cat("cannot write '", path, "': ", SDL_GetError())};
  return {};
}

}  // namespace platform

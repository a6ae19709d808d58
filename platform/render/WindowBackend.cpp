#include "platform/render/WindowBackend.h"

#include <SDL.h>

#include <cmath>

#include "platform/input/InputEvents.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Screen.h"

namespace platform {

namespace {

InputKey MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return InputKey::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return InputKey::Enter;
    case SDLK_BACKSPACE: return InputKey::Backspace;
    case SDLK_DELETE: return InputKey::Delete;
    case SDLK_TAB: return InputKey::Tab;
    case SDLK_LEFT: return InputKey::Left;
    case SDLK_RIGHT: return InputKey::Right;
    case SDLK_UP: return InputKey::Up;
    case SDLK_DOWN: return InputKey::Down;
    case SDLK_HOME: return InputKey::Home;
    case SDLK_END: return InputKey::End;
    default: return InputKey::Other;
  }
}

int MapButton(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : (b == SDL_BUTTON_MIDDLE ? 1 : 2); }

// Window coordinates (mouse events) to canvas space, through drawable pixels (high-DPI aware).
Vec2 WindowToCanvas(float x, float y) {
  RenderDevice* dev = Screen::Device();
  if (!dev) return {x, y};
  Vec2 px = dev->PixelSize(), win = dev->WindowSize();
  float sx = win.x > 0 ? px.x / win.x : 1, sy = win.y > 0 ? px.y / win.y : 1;
  return Screen::PixelToCanvas({x * sx, y * sy});
}

Vec2 NormalizedToCanvas(float x, float y) {
  RenderDevice* dev = Screen::Device();
  if (!dev) return {x, y};
  Vec2 px = dev->PixelSize();
  return Screen::PixelToCanvas({x * px.x, y * px.y});
}

}  // namespace

WindowBackend::WindowBackend() {
  // SDL turns text input on by default; the IME should only appear for a focused input field.
  SDL_StopTextInput();
}

int WindowBackend::PointerIdForFinger(int64_t finger) {
  auto it = _fingers.find(finger);
  if (it != _fingers.end()) return it->second;
  // The smallest id not held by another finger, so ids stay small and are reused.
  int id = 1;
  for (;;) {
    bool taken = false;
    for (auto& [f, used] : _fingers) taken = taken || used == id;
    if (!taken) break;
    ++id;
  }
  _fingers[finger] = id;
  return id;
}

void WindowBackend::ApplyTextInputRequest() {
  if (!InputEvents::TakeTextInputChange()) return;
  if (!InputEvents::TextInputRequested()) {
    SDL_StopTextInput();
    return;
  }
  Rect a = InputEvents::TextInputArea();
  const ScreenFit& fit = Screen::Fit();
  Vec2 p0 = fit.CanvasToPixels().Apply({a.x, a.yMax()});
  RenderDevice* dev = Screen::Device();
  float toWindow = 1;
  if (dev && dev->PixelSize().x > 0) toWindow = dev->WindowSize().x / dev->PixelSize().x;
  SDL_Rect r{static_cast<int>(p0.x * toWindow), static_cast<int>(p0.y * toWindow),
             static_cast<int>(a.width * fit.scale * toWindow), static_cast<int>(a.height * fit.scale * toWindow)};
  SDL_SetTextInputRect(&r);
  SDL_StartTextInput();
}

void WindowBackend::PollEvents() {
  InputEvents::BeginFrame();
  ApplyTextInputRequest();
  Engine& engine = Engine::Instance();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT: engine.RequestQuit(0); break;
      case SDL_APP_WILLENTERBACKGROUND: engine.NotifyPause(true); break;
      case SDL_APP_DIDENTERFOREGROUND: engine.NotifyPause(false); break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: engine.NotifyPause(true); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED: engine.NotifyPause(false); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: Screen::Refit(); break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
        InputEvent e = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Down(WindowToCanvas(ev.button.x, ev.button.y))
                                                      : InputEvent::Up(WindowToCanvas(ev.button.x, ev.button.y));
        e.button = MapButton(ev.button.button);
        InputEvents::Push(std::move(e));
        break;
      }
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        InputEvents::Push(InputEvent::Move(WindowToCanvas(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y))));
        break;
      case SDL_MOUSEWHEEL: {
        InputEvent e;
        e.type = InputEventType::Scroll;
        e.position = InputEvents::PointerPosition();
        // One wheel notch scrolls about a list row; SDL's y is already "up is positive".
        e.delta = {ev.wheel.preciseX * 40, ev.wheel.preciseY * 40};
        InputEvents::Push(std::move(e));
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        int id = PointerIdForFinger(ev.tfinger.fingerId);
        Vec2 p = NormalizedToCanvas(ev.tfinger.x, ev.tfinger.y);
        InputEvent e = ev.type == SDL_FINGERDOWN ? InputEvent::Down(p, id)
                       : ev.type == SDL_FINGERUP ? InputEvent::Up(p, id)
                                                 : InputEvent::Move(p, id);
        if (ev.type == SDL_FINGERUP) _fingers.erase(ev.tfinger.fingerId);
        InputEvents::Push(std::move(e));
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        InputEvent e = InputEvent::Key(MapKey(ev.key.keysym.sym), ev.key.keysym.sym);
        if (ev.type == SDL_KEYUP) e.type = InputEventType::KeyUp;
        InputEvents::Push(std::move(e));
        break;
      }
      case SDL_TEXTINPUT: InputEvents::Push(InputEvent::Text(ev.text.text)); break;
      case SDL_TEXTEDITING: {
        InputEvent e;
        e.type = InputEventType::TextEditing;
        e.text = ev.edit.text;
        e.editStart = ev.edit.start;
        e.editLength = ev.edit.length;
        InputEvents::Push(std::move(e));
        break;
      }
      default: break;
    }
  }
}

void WindowBackend::Present() {
  if (RenderDevice* dev = Screen::Device()) dev->Present();
}

}  // namespace platform

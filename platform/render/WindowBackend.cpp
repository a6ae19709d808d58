#include "platform/render/WindowBackend.h"

#include <SDL.h>

#include <cmath>
#include <optional>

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

Uint32 OurWindowId() {
  RenderDevice* dev = Screen::Device();
  return dev && dev->NativeWindow() ? SDL_GetWindowID(dev->NativeWindow()) : 0;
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

bool WindowBackend::Simulate(const SimulatedWindowEvent& event) {
  using Kind = SimulatedWindowEvent::Kind;
  SDL_Event e{};
  auto window = [&](Uint8 what) {
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = OurWindowId();
  };
  switch (event.kind) {
    case Kind::Quit: e.type = SDL_QUIT; break;
    case Kind::Minimized: window(SDL_WINDOWEVENT_MINIMIZED); break;
    case Kind::Restored: window(SDL_WINDOWEVENT_RESTORED); break;
    case Kind::FocusLost: window(SDL_WINDOWEVENT_FOCUS_LOST); break;
    case Kind::FocusGained: window(SDL_WINDOWEVENT_FOCUS_GAINED); break;
    case Kind::EnterBackground: e.type = SDL_APP_WILLENTERBACKGROUND; break;
    case Kind::EnterForeground: e.type = SDL_APP_DIDENTERFOREGROUND; break;
    case Kind::MouseDown:
    case Kind::MouseUp:
      e.type = event.kind == Kind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<Sint32>(event.windowPosition.x);
      e.button.y = static_cast<Sint32>(event.windowPosition.y);
      break;
    case Kind::MouseMove:
      e.type = SDL_MOUSEMOTION;
      e.motion.x = static_cast<Sint32>(event.windowPosition.x);
      e.motion.y = static_cast<Sint32>(event.windowPosition.y);
      break;
    case Kind::Escape:
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = SDLK_ESCAPE;
      break;
    case Kind::Text:
      e.type = SDL_TEXTINPUT;
      SDL_strlcpy(e.text.text, event.text.c_str(), sizeof(e.text.text));
      break;
  }
  return SDL_PushEvent(&e) == 1;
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
  ApplyTextInputRequest();
  Engine& engine = Engine::Instance();
  Uint32 ours = OurWindowId();
  // Minimising sends several window events; components hear only where the frame ends up.
  std::optional<bool> pause;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT: engine.RequestQuit(0); break;
      case SDL_APP_WILLENTERBACKGROUND: pause = true; break;
      case SDL_APP_DIDENTERFOREGROUND: pause = false; break;
      case SDL_WINDOWEVENT:
        if (ev.window.windowID != ours) break;  // a window closed earlier still has events queued
        switch (ev.window.event) {
          // A desktop window that loses the keyboard is a phone app sent to the background:
          // the player is looking at something else.
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_FOCUS_LOST: pause = true; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: pause = false; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED:
            pause = false;
            Screen::Invalidate();
            break;
          // SDL follows the close of its only window with a quit; this one stands if it does not.
          case SDL_WINDOWEVENT_CLOSE: engine.RequestQuit(0); break;
          // The window system may have thrown the picture away: the next frame draws even if unchanged.
          case SDL_WINDOWEVENT_EXPOSED: Screen::Invalidate(); break;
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
  if (pause) engine.NotifyPause(*pause);
}

void WindowBackend::Present() {
  // A skipped frame left the last picture on the window; presenting would show an undefined buffer.
  if (!Screen::TakePresent()) return;
  if (RenderDevice* dev = Screen::Device()) dev->Present();
}

}  // namespace platform

#pragma once
// A private virtual X server for the tests of the real window, and a client of it that plays the
// window manager and the player's hands: it finds a window by its title, resizes it, moves the
// keyboard focus, asks it to close as a title bar's close button does, moves and clicks the
// pointer and presses keys through the XTEST extension, and reads back what the window shows.
//
// The server starts once per test program, on a free display, takes no TCP connections, and
// stops when the program ends (or dies with it). A test fails where Xvfb is not installed
// (scripts/setup installs it), calls XvfbDisplay::Use() and skips with its reason only where the
// server cannot run.
//
//   ASSERT_TRUE(XvfbDisplay::Installed()) << "scripts/setup installs xvfb";
//   auto display = XvfbDisplay::Use();
//   if (!display) GTEST_SKIP() << display.error();
//   XClient x;
//   unsigned long w = x.FindWindow("iq-window-test");

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Result.h"

namespace iqtest {

class XvfbDisplay {
public:
  // True when the Xvfb program is on the PATH.
  static bool Installed();
  // Starts the server (once) and points DISPLAY at it and SDL at its X11 driver, remembering the
  // previous values; the display name, or why the server cannot run.
  static platform::Result<std::string> Use();
  // Gives DISPLAY and SDL_VIDEODRIVER back the values they had before Use.
  static void Restore();
};

// Keeps the window system's libraries that are loaded now (GL, the GPU driver, LLVM, D-Bus) loaded
// to the end of the program, so that what they keep is reported under their names by the
// sanitizer build, which suppresses it, instead of under an unloaded, unnamed module.
void PinWindowLibraries();

class XClient {
public:
  XClient();  // connects to DISPLAY
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;
  bool Connected() const { return _display != nullptr; }

  // The top-level window whose title is `title`; 0 when there is none.
  unsigned long FindWindow(const std::string& title);
  // Asks the server to give `window` this size, as a window manager does for a dragged border.
  void Resize(unsigned long window, int width, int height);
  // Gives `window` the keyboard focus.
  void Focus(unsigned long window);
  // A plain window of our own, mapped, to take the focus away.
  unsigned long CreateOtherWindow();
  // Sends WM_DELETE_WINDOW, as a window manager does when the close button is pressed.
  void AskToClose(unsigned long window);
  // Moves the pointer to (x, y) of `window` and presses and releases the left button there.
  void Click(unsigned long window, int x, int y);
  // Presses and releases the key with this keysym name ("Escape").
  void PressKey(const std::string& keysym);
  // What `window` shows, as tightly packed RGBA rows; empty when it cannot be read.
  std::vector<uint8_t> Grab(unsigned long window, int& width, int& height);
  // Sends everything queued and waits until the server has handled it.
  void Sync();

private:
  void* _display = nullptr;
};

}  // namespace iqtest

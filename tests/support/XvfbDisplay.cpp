/*
 * Starts one Xvfb process per test program and drives the windows on it as an outside X client.
 * The process, its display name and the environment values it displaced live in a single static
 * Server, which Use fills and Restore reads. Use has to run before the tested window or an XClient
 * opens, since both find the server through DISPLAY. XClient holds a connection of its own, and
 * its requests that act on windows end in Sync, so the server has handled them when the call
 * returns; the tested program still has to process the events that follow.
 */
#include "support/XvfbDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

namespace iqtest {

namespace {

// [SECTION] The server

struct Server {
  // Stays -1 until a display is ready, so a positive pid means there is a process to stop and
  // reap.
  pid_t pid = -1;
  std::string display;  // ":N"
  // Also keeps a failed start from being repeated: Use starts a server only while this is empty,
  // and later calls return the same reason.
  std::string failure;  // why it could not start; empty once it runs
  // No value means the variable was not set, so that Restore removes it instead of leaving it set
  // but empty.
  std::optional<std::string> oldDisplay, oldDriver;
  // True from the first Use until Restore. It keeps a second Use from recording the server's own
  // display as the old value.
  bool saved = false;

  // Runs at program exit, as the object is static. The waitpid reaps the process, so none is left
  // as a zombie.
  ~Server() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

Server& S() {
  static Server server;
  return server;
}

// Tries each directory of PATH in turn: "/usr/bin:/bin" gives /usr/bin/Xvfb, then /bin/Xvfb. Empty
// entries are skipped, and an unset PATH finds nothing.
bool OnPath(const char* program) {
  const char* path = getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Leaves either pid and display set, or failure. Xvfb picks a free display itself and writes its
// number into the pipe named by -displayfd.
void StartServer(Server& s) {
  if (!OnPath("Xvfb")) {
    s.failure = "Xvfb is not installed (scripts/setup installs the package xvfb)";
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    s.failure = std::string("no pipe for Xvfb: ") + std::strerror(errno);
    return;
  }
  char logPath[] = "/tmp/iq-xvfb-XXXXXX";
  // Collects what Xvfb prints to stderr, to be quoted if it does not start. Without a log file the
  // child keeps the inherited stderr.
  int log = mkstemp(logPath);
  pid_t pid = fork();
  if (pid == 0) {
    // The server goes when the test program goes, however it ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(fds[0]);
    if (log >= 0) dup2(log, STDERR_FILENO);
    int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) dup2(devnull, STDOUT_FILENO);
    // The write end is open across execlp because pipe() does not mark it close-on-exec; Xvfb gets
    // its number as text.
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1400x24", "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    // Reached only when execlp fails. _exit skips the exit handlers and static destructors copied
    // from the test program, and closing the pipe tells the parent at once.
    _exit(127);
  }
  // The parent must drop its copy of the write end, or read would not report end of file when Xvfb
  // dies and the loop would wait out the ten seconds.
  close(fds[1]);
  if (pid < 0) {
    s.failure = std::string("cannot start Xvfb: ") + std::strerror(errno);
    close(fds[0]);
    if (log >= 0) close(log), unlink(logPath);
    return;
  }
  // The display number arrives once the server takes clients; ten seconds at most.
  std::string number;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    pollfd p{fds[0], POLLIN, 0};
    // Waits in slices of 100 ms, so the deadline is checked again after a timeout or an
    // interrupted poll.
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[16];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;  // the server closed it: it has died
    // The number can come in pieces; the newline ends it. "99\n" becomes display ":99".
    number.append(buf, static_cast<size_t>(n));
    if (number.find('\n') != std::string::npos) break;
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (number.empty()) {
    kill(pid, SIGTERM);
    // Waiting for the exit before reading the log lets the message include the last words of Xvfb.
    waitpid(pid, nullptr, 0);
    s.failure = "Xvfb could not start a display: " + ReadFile(logPath);
  } else {
    s.pid = pid;
    s.display = ":" + number;
  }
  // The name can go even while the server runs: its stderr keeps the deleted file open.
  if (log >= 0) close(log), unlink(logPath);
}

std::optional<std::string> Env(const char* name) {
  const char* v = getenv(name);
  return v ? std::optional<std::string>(v) : std::nullopt;
}

void SetEnv(const char* name, const std::optional<std::string>& value) {
  if (value) setenv(name, value->c_str(), 1);
  else unsetenv(name);
}

// The header stores the connection as void*, so tests that include it do not pull in Xlib's
// headers and macros.
Display* D(void* d) { return static_cast<Display*>(d); }

// The window's title as the window manager reads it (UTF-8 first, then the legacy name).
std::string TitleOf(Display* d, Window w) {
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False), netName = XInternAtom(d, "_NET_WM_NAME", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  // The length counts 32-bit units, so up to 4096 bytes are read. The call also succeeds for a
  // window without this property and then leaves data null.
  if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  if (title.empty()) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
      title = name;
      XFree(name);
    }
  }
  return title;
}

}  // namespace

bool XvfbDisplay::Installed() { return OnPath("Xvfb"); }

platform::Result<std::string> XvfbDisplay::Use() {
  Server& s = S();
  if (s.pid < 0 && s.failure.empty()) StartServer(s);
  if (s.pid < 0) return platform::Error{s.failure};
  if (!s.saved) {
    s.oldDisplay = Env("DISPLAY");
    s.oldDriver = Env("SDL_VIDEODRIVER");
    s.saved = true;
  }
  setenv("DISPLAY", s.display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  return s.display;
}

// The server keeps running; a later Use saves the environment again and returns the same display.
void XvfbDisplay::Restore() {
  Server& s = S();
  if (!s.saved) return;
  SetEnv("DISPLAY", s.oldDisplay);
  SetEnv("SDL_VIDEODRIVER", s.oldDriver);
  s.saved = false;
}

// Takes the loaded libraries from the process's memory map, so it has to be called while they are
// still loaded. A library has several mappings and is opened once for each, which merely raises
// its reference count.
void PinWindowLibraries() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string path = line.substr(slash);
    if (path.find(".so") == std::string::npos) continue;
    for (const char* part : {"libGL", "_dri.so", "libLLVM", "libgallium", "libglapi", "libdbus"})
      if (path.find(part) != std::string::npos) {
        // RTLD_NOLOAD finds a library only if it is already loaded; RTLD_NODELETE then keeps it
        // mapped even after its other users close it.
        dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);  // a handle kept on purpose
        break;
      }
  }
}

// [SECTION] The client

namespace {
// Requests on windows that went away fail; a test reads that from the results, so the error is
// not fatal here as it is by default.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }
}  // namespace

XClient::XClient() {
  _display = XOpenDisplay(nullptr);
  // The handler is process-wide: it also covers the Xlib connections of the window under test.
  // Callers check Connected() before using windows, since most methods pass _display on unchecked.
  XSetErrorHandler(&IgnoreXError);
}

XClient::~XClient() {
  if (_display) XCloseDisplay(D(_display));
}

// Looks at the direct children of the root window, where top-level windows sit as no window
// manager is started to put frames around them. With equal titles the lowest in stacking order
// wins.
unsigned long XClient::FindWindow(const std::string& title) {
  if (!_display) return 0;
  Display* d = D(_display);
  Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
  unsigned int count = 0;
  unsigned long found = 0;
  if (!XQueryTree(d, root, &root, &parent, &children, &count)) return 0;
  for (unsigned int i = 0; i < count && !found; ++i)
    if (TitleOf(d, children[i]) == title) found = children[i];
  if (children) XFree(children);
  return found;
}

void XClient::Resize(unsigned long window, int width, int height) {
  XResizeWindow(D(_display), window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  Sync();
}

void XClient::Focus(unsigned long window) {
  XSetInputFocus(D(_display), window, RevertToParent, CurrentTime);
  Sync();
}

// The server destroys this window when the client's connection closes.
unsigned long XClient::CreateOtherWindow() {
  Display* d = D(_display);
  Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 100, 100, 0, 0, 0);
  XMapWindow(d, w);
  Sync();
  return w;
}

// This is just a request: the window stays until its program acts on the message. With NoEventMask
// the event goes to the client that created the window.
void XClient::AskToClose(unsigned long window) {
  Display* d = D(_display);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, window, False, NoEventMask, &e);
  Sync();
}

void XClient::Click(unsigned long window, int x, int y) {
  Display* d = D(_display);
  Window child = 0;
  int rx = 0, ry = 0;
  // XTEST takes screen coordinates: (10, 20) in a window at (100, 50) becomes (110, 70). The click
  // lands on whatever window is on top there.
  XTranslateCoordinates(d, window, DefaultRootWindow(d), x, y, &rx, &ry, &child);
  XTestFakeMotionEvent(d, -1, rx, ry, CurrentTime);
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  Sync();
}

// The key goes to the window with the focus, so call Focus first. No modifier is pressed with it:
// "A" gives the key without Shift.
void XClient::PressKey(const std::string& keysym) {
  Display* d = D(_display);
  KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keysym.c_str()));
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  Sync();
}

std::vector<uint8_t> XClient::Grab(unsigned long window, int& width, int& height) {
  Display* d = D(_display);
  XWindowAttributes attrs{};
  if (!XGetWindowAttributes(d, window, &attrs)) return {};
  width = attrs.width;
  height = attrs.height;
  // The server refuses this for a window that is unmapped or reaches off the screen, and the
  // result is then empty although width and height are set.
  XImage* image = XGetImage(d, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                            ZPixmap);
  if (!image) return {};
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned long p = XGetPixel(image, x, y);
      uint8_t* o = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      // Each mask's trailing zeros give its shift: with red mask 0xff0000, pixel 0x336699 gives
      // 0x330000 >> 16 = 0x33. Alpha is set to 255 below.
      o[0] = static_cast<uint8_t>((p & image->red_mask) >> __builtin_ctzl(image->red_mask));
      o[1] = static_cast<uint8_t>((p & image->green_mask) >> __builtin_ctzl(image->green_mask));
      o[2] = static_cast<uint8_t>((p & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
      o[3] = 255;
    }
  XDestroyImage(image);
  return rgba;
}

void XClient::Sync() {
  // False keeps the events already received in the queue instead of discarding them.
  if (_display) XSync(D(_display), False);
}

}  // namespace iqtest

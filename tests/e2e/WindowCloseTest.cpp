// The game program as a player runs it: in a window of its own, in real time, against its
// built-in server, until the player presses the title bar's close button. It must then end by
// itself with exit code 0, the save record stored.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/PrefsStore.h"
#include "support/ScratchDir.h"
#include "support/XvfbDisplay.h"

namespace e2etest {
namespace {

using iqtest::XClient;
using iqtest::XvfbDisplay;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Polls `done` every 25 ms, at most `polls` times.
template <class F>
bool Within(int polls, F done) {
  for (int i = 0; i < polls; ++i) {
    if (done()) return true;
    usleep(25000);
  }
  return done();
}

class WindowCloseTest : public ::testing::Test {
protected:
  void TearDown() override {
    if (_game > 0) {  // a game that did not end by itself
      kill(_game, SIGKILL);
      waitpid(_game, nullptr, 0);
    }
    XvfbDisplay::Restore();
  }
  pid_t _game = -1;
};

TEST_F(WindowCloseTest, TheCloseButtonEndsTheGameWithCodeZeroAndItsSaveStored) {
  ASSERT_TRUE(XvfbDisplay::Installed()) << "Xvfb is not installed: scripts/setup installs it";
  auto display = XvfbDisplay::Use();
  if (!display) GTEST_SKIP() << "no X server for the window test: " << display.error();
  ScratchDir data;
  const std::string log = data.File("game.log");
  // In the sanitizer build the program's leaks are checked at its exit; D-Bus, which SDL opens for
  // the input method, keeps a block of its own to the end.
  const std::string suppressions = data.File("lsan.supp");
  ScratchDir::Write(suppressions, "leak:libdbus-1.so\n");
  _game = fork();
  ASSERT_GE(_game, 0);
  if (_game == 0) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card is needed to close a window
    const char* lsan = getenv("LSAN_OPTIONS");
    setenv("LSAN_OPTIONS", ((lsan ? std::string(lsan) + ":" : std::string()) + "suppressions=" + suppressions).c_str(), 1);
    execl(IQ_GAME_PROGRAM, IQ_GAME_PROGRAM, "--window", "--size", "360x640", "--data-dir", data.Path().c_str(),
          "--assets", IQ_ASSETS_DIR, "--log-file", log.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  XClient x;
  ASSERT_TRUE(x.Connected());
  unsigned long window = 0;
  ASSERT_TRUE(Within(400, [&] { return (window = x.FindWindow("成语答题")) != 0; })) << "no window appeared";
  // The game has booted whole once its start-up flow has heard from the server (a first start
  // then waits for the privacy notice).
  ASSERT_TRUE(Within(400, [&] { return ReadFile(log).find("~~~[Recive]AppControl") != std::string::npos; }))
      << ReadFile(log);

  x.AskToClose(window);
  int status = 0;
  ASSERT_TRUE(Within(400, [&] { return waitpid(_game, &status, WNOHANG) == _game; }))
      << "the game still runs after its window was closed";
  _game = -1;
  ASSERT_TRUE(WIFEXITED(status)) << "the game did not end by itself (signal " << WTERMSIG(status) << ")";
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(log);
  platform::PrefsStore prefs = platform::PrefsStore::Open(data.File("prefs.sqlite3"));
  EXPECT_NE(prefs.GetString("CoreData").find("\"_appVersion\""), std::string::npos) << "no save record was stored";
}

}  // namespace
}  // namespace e2etest

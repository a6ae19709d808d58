// The window path on SDL's dummy video driver: a real SDL window and event queue, no display.
#include "platform/render/WindowBackend.h"

#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"

using namespace platform;

namespace iqtest {
namespace {

class PauseRecorder : public Copyable<PauseRecorder> {
public:
  void OnApplicationPause(bool paused) override { seen.push_back(paused); }
  std::vector<bool> seen;
};

class WindowBackendTest : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // never a real window, even outside ctest
    ScreenOptions o;
    o.mode = ScreenMode::Window;
    o.width = 360;  // half the reference size: one window pixel is two canvas units
    o.height = 640;
    Log::Capture capture;  // the dummy driver has no accelerated renderer: one expected warning
    if (!Screen::Open(o)) GTEST_SKIP() << "SDL cannot open a dummy window here";
    ASSERT_FALSE(Screen::IsHeadless());
  }
  using Kind = SimulatedWindowEvent::Kind;
  static void Push(Kind kind, Vec2 at = {}, std::string text = {}) {
    ASSERT_TRUE(WindowBackend::Simulate({kind, at, std::move(text)}));
  }
};

TEST_F(WindowBackendTest, MouseAndKeysArriveInCanvasSpace) {
  Push(Kind::MouseDown, {90, 160});  // a quarter across, a quarter down
  Push(Kind::Escape);
  Push(Kind::Text, {}, "好");
  Frames(1);
  const auto& events = InputEvents::Frame();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, InputEventType::PointerDown);
  EXPECT_NEAR(events[0].position.x, 180, 1e-3);
  EXPECT_NEAR(events[0].position.y, 960, 1e-3);  // y up: a quarter down is three quarters up
  EXPECT_EQ(events[1].key, InputKey::Back);
  EXPECT_EQ(events[2].text, "好");
}

TEST_F(WindowBackendTest, MinimiseRestoreAndQuitReachTheEngine) {
  auto* rec = GameObject::Create("Rec")->AddComponent<PauseRecorder>();
  Push(Kind::Minimized);
  Frames(1);
  EXPECT_TRUE(Engine::Instance().IsPaused());
  Push(Kind::Restored);
  Frames(1);
  EXPECT_FALSE(Engine::Instance().IsPaused());
  EXPECT_EQ(rec->seen, (std::vector<bool>{true, false}));
  Push(Kind::EnterBackground);
  Frames(1);
  EXPECT_TRUE(Engine::Instance().IsPaused());
  Push(Kind::EnterForeground);
  Frames(1);
  EXPECT_EQ(rec->seen, (std::vector<bool>{true, false, true, false}));
  // Another window took the keyboard; minimising then restoring it brings the focus back too, and
  // the app hears each change once.
  Push(Kind::FocusLost);
  Frames(1);
  Push(Kind::Minimized);
  Frames(1);
  Push(Kind::Restored);
  Push(Kind::FocusGained);
  Frames(1);
  EXPECT_EQ(rec->seen, (std::vector<bool>{true, false, true, false, true, false}));
  Push(Kind::Quit);
  Frames(1);
  EXPECT_TRUE(Engine::Instance().QuitRequested());
}

TEST_F(WindowBackendTest, InjectedEventsAndDrawingWorkOnTheWindowToo) {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeNode("Box", canvas, {200, 200})->AddComponent<Image>()->SetColor({0, 1, 0, 1});
  InputEvents::Inject(InputEvent::Down({360, 640}));
  Frames(1);
  ASSERT_EQ(InputEvents::Frame().size(), 1u);
  EXPECT_EQ(ToRgba(Screen::ReadCanvasPixel({360, 640})), (Rgba{0, 255, 0, 255}));
}

// With no display, SDL would open a window on a driver that shows nothing; asking for a window
// then fails plainly instead.
TEST(WindowWithoutDisplayTest, IsRefusedRatherThanOpenedWhereNobodySeesIt) {
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = getenv(name);
    saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    unsetenv(name);
  }
  ScreenOptions o;
  o.mode = ScreenMode::Window;
  bool opened = false;
  {
    Log::Capture capture;
    opened = Screen::Open(o);
  }
  Screen::Close();
  for (const Saved& s : saved)
    if (s.value) setenv(s.name, s.value->c_str(), 1);
  EXPECT_FALSE(opened);
}

}  // namespace
}  // namespace iqtest

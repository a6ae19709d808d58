// The window on a real (virtual) X server, with the renderer SDL picks and with its software
// renderer: what the window system does to a window — resizing it, moving the keyboard focus,
// clicking and typing into it, closing it — reaches the engine as a player's desktop delivers it,
// and the picture the server shows is the canvas, scaled and letterboxed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/input/InputEvents.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"
#include "support/XvfbDisplay.h"

using namespace platform;

namespace iqtest {
namespace {

constexpr const char* kTitle = "iq-real-window-test";
const Color kBars = Color::FromRgb(0x102030), kCanvas = Color::FromRgb(0x30c050), kMarker = Color::FromRgb(0xe02020),
            kButton = Color::FromRgb(0x2050e0);

struct Rgb {
  int r, g, b;
};
Rgb Expected(Color c) { return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)}; }

class Listener : public Copyable<Listener> {
public:
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  void OnApplicationQuit() override { ++quits; }
  std::vector<bool> pauses;
  int quits = 0;
};

class RealWindowTest : public EngineFixture, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // A press an earlier test in this process left held would swallow the first click here.
    EventSystem::Reset();
    ASSERT_TRUE(XvfbDisplay::Installed()) << "Xvfb is not installed: scripts/setup installs it";
    auto display = XvfbDisplay::Use();
    if (!display) GTEST_SKIP() << "no X server for the window test: " << display.error();
    ScreenOptions o;
    o.mode = ScreenMode::Window;
    o.width = 720;
    o.height = 1280;
    o.title = kTitle;
    o.bars = kBars;
    o.softwareRenderer = GetParam();
    {
      Log::Capture quiet;  // the renderer in use is logged
      ASSERT_TRUE(Screen::Open(o)) << "no window on " << display.value();
    }
    PinWindowLibraries();
    ASSERT_FALSE(Screen::IsHeadless());
    EXPECT_EQ(Screen::Device()->IsSoftware(), GetParam()) << Screen::Device()->RendererName();
    x = std::make_unique<XClient>();
    ASSERT_TRUE(x->Connected());
    ASSERT_TRUE(PumpUntil([&] { return (window = x->FindWindow(kTitle)) != 0; })) << "the window never appeared";
    listener = GameObject::Create("Listener")->AddComponent<Listener>();
  }
  void TearDown() override {
    Screen::Close();
    EngineFixture::TearDown();
    XvfbDisplay::Restore();
  }

  // Runs frames, with a short real pause between them for the X server, until `done` holds;
  // bounded by a frame count.
  static bool PumpUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Engine::Instance().RunFrames(1);
      usleep(5000);
    }
    return done();
  }

  // A full canvas in one colour, a marker in its lower-left and upper-right corners, and a
  // button in its lower-left quarter.
  Button* BuildScene() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* bg = GameObject::Create("Background", canvas);
    bg->Rect().SetStretch({0, 0}, {0, 0});
    bg->AddComponent<Image>()->SetColor(kCanvas);
    auto place = [&](const char* name, Rect r, Color c) {
      GameObject* g = GameObject::Create(name, canvas);
      g->Rect().SetAnchors({0, 0}, {0, 0});
      g->Rect().SetPivot({0, 0});
      g->Rect().SetAnchoredPosition({r.x, r.y});
      g->Rect().SetSizeDelta({r.width, r.height});
      g->AddComponent<Image>()->SetColor(c);
      return g;
    };
    place("LowerLeft", {0, 0, 40, 40}, kMarker);
    place("UpperRight", {680, 1240, 40, 40}, kMarker);
    Button* button = place("Button", {80, 220, 200, 200}, kButton)->AddComponent<Button>();
    button->OnClick() += [this] { ++clicks; };
    return button;
  }

  // What the X server shows at window pixel (px, py) in the last grab.
  Rgb Shown(int px, int py) const {
    const uint8_t* p = &grabbed[(static_cast<size_t>(py) * static_cast<size_t>(grabWidth) + static_cast<size_t>(px)) * 4];
    return {p[0], p[1], p[2]};
  }
  static bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3; }
  void Grab() { grabbed = x->Grab(window, grabWidth, grabHeight); }

  std::unique_ptr<XClient> x;  // made once DISPLAY names the server
  unsigned long window = 0;
  Listener* listener = nullptr;
  int clicks = 0;
  std::vector<uint8_t> grabbed;
  int grabWidth = 0, grabHeight = 0;
};

TEST_P(RealWindowTest, AResizedWindowShowsTheCanvasScaledAndLetterboxedAndTakesClicksWhereItShowsThem) {
  BuildScene();
  struct Size {
    const char* what;
    int width, height;
    Rect viewport;  // where the canvas must sit, worked out by hand
  };
  const Size sizes[] = {
      {"wider than 9:16: bars left and right", 1000, 800, {275, 0, 450, 800}},
      {"taller than 9:16: bars above and below", 600, 1300, {0, 116, 600, 1067}},
      {"the reference size: no bars", 720, 1280, {0, 0, 720, 1280}},
  };
  for (const Size& s : sizes) {
    SCOPED_TRACE(s.what);
    const uint64_t drawnBefore = Screen::FrameCounts().drawn;
    x->Resize(window, s.width, s.height);
    ASSERT_TRUE(PumpUntil([&] { return Screen::Width() == s.width && Screen::Height() == s.height; }))
        << "the window never reported " << s.width << "x" << s.height;
    const Rect v = Screen::Fit().viewport;
    EXPECT_EQ(v.x, s.viewport.x);
    EXPECT_EQ(v.y, s.viewport.y);
    EXPECT_EQ(v.width, s.viewport.width);
    EXPECT_EQ(v.height, s.viewport.height);
    const float k = Screen::Fit().scale;
    // Canvas point (cx, cy), y up, as a window pixel.
    struct Pixel {
      int x, y;
    };
    auto at = [&](float cx, float cy) {
      return Pixel{static_cast<int>(v.x + cx * k), static_cast<int>(v.y + (1280 - cy) * k)};
    };
    const Pixel lower = at(20, 20), upper = at(700, 1260), middle = at(500, 800);
    // The unchanged scene is drawn again for the new size, and the server shows it.
    ASSERT_TRUE(PumpUntil([&] {
      Grab();
      return grabWidth == s.width && grabHeight == s.height && Near(Shown(lower.x, lower.y), Expected(kMarker)) &&
             Near(Shown(upper.x, upper.y), Expected(kMarker)) && Near(Shown(middle.x, middle.y), Expected(kCanvas));
    })) << "the window does not show the scaled canvas: " << grabWidth << "x" << grabHeight << " lower-left "
        << Shown(lower.x, lower.y).r << "," << Shown(lower.x, lower.y).g << "," << Shown(lower.x, lower.y).b << " upper-right " << Shown(upper.x, upper.y).r << ","
        << Shown(upper.x, upper.y).g << "," << Shown(upper.x, upper.y).b << " middle " << Shown(middle.x, middle.y).r << "," << Shown(middle.x, middle.y).g << ","
        << Shown(middle.x, middle.y).b;
    EXPECT_GT(Screen::FrameCounts().drawn, drawnBefore);
    if (v.x > 0) {
      EXPECT_TRUE(Near(Shown(static_cast<int>(v.x) - 2, s.height / 2), Expected(kBars)));
      EXPECT_TRUE(Near(Shown(static_cast<int>(v.xMax()) + 1, s.height / 2), Expected(kBars)));
    }
    if (v.y > 0) {
      EXPECT_TRUE(Near(Shown(s.width / 2, static_cast<int>(v.y) - 2), Expected(kBars)));
      EXPECT_TRUE(Near(Shown(s.width / 2, static_cast<int>(v.yMax()) + 1), Expected(kBars)));
    }
    // A click where the button shows presses it; one beside it does not.
    const int before = clicks;
    const Pixel onButton = at(180, 320), beside = at(400, 320);
    x->Click(window, onButton.x, onButton.y);
    EXPECT_TRUE(PumpUntil([&] { return clicks == before + 1; }, 100)) << "the click at the button was lost";
    x->Click(window, beside.x, beside.y);
    Engine::Instance().RunFrames(5);
    EXPECT_EQ(clicks, before + 1) << "a click beside the button pressed it";
  }
}

TEST_P(RealWindowTest, LosingTheFocusSendsTheAppToTheBackgroundAndRegainingItBringsItBack) {
  x->Focus(window);
  PumpUntil([] { return false; }, 20);  // any focus notice of the start goes by
  listener->pauses.clear();
  ASSERT_FALSE(Engine::Instance().IsPaused());

  // Keys typed into the focused window arrive.
  bool back = false;
  x->PressKey("Escape");
  ASSERT_TRUE(PumpUntil([&] {
    for (const InputEvent& e : InputEvents::Frame()) back = back || (e.type == InputEventType::KeyDown && e.key == InputKey::Back);
    return back;
  }, 200)) << "Escape pressed in the window never arrived";

  const unsigned long other = x->CreateOtherWindow();
  x->Focus(other);
  ASSERT_TRUE(PumpUntil([] { return Engine::Instance().IsPaused(); })) << "the focus went elsewhere, no pause";
  EXPECT_EQ(listener->pauses, (std::vector<bool>{true}));

  x->Focus(window);
  ASSERT_TRUE(PumpUntil([] { return !Engine::Instance().IsPaused(); })) << "the focus came back, no resume";
  EXPECT_EQ(listener->pauses, (std::vector<bool>{true, false}));
}

TEST_P(RealWindowTest, TheCloseButtonEndsTheLoopAndEveryComponentHearsOfItOnce) {
  // What a window manager sends when the player presses the title bar's close button.
  x->AskToClose(window);
  // A bound, in case the close never arrives: the loop then ends with another code.
  int frames = 0;
  Engine::Instance().AddHook(FramePhase::EndOfFrame, "bound", [&] {
    if (++frames == 400) Engine::Instance().RequestQuit(99);
  });
  EXPECT_EQ(Engine::Instance().RunRealtime(), 0);
  EXPECT_LT(frames, 400);
  EXPECT_EQ(listener->quits, 1);
}

INSTANTIATE_TEST_SUITE_P(Renderers, RealWindowTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Software" : "SdlsPick"; });

}  // namespace
}  // namespace iqtest

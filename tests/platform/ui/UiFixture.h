#pragma once
// A fresh engine with a headless screen (720x1280 unless a test reopens it) and a root canvas.

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "platform/input/InputEvents.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteLoader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRenderer.h"

namespace iqtest {

inline std::string TestData(const std::string& name) { return std::string(IQ_TEST_DATA_DIR) + "/render/" + name; }

class UiFixture : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    platform::InputEvents::Clear();
    platform::SpriteLoader::ClearCache();
    platform::SpriteLoader::SetResolver(nullptr);
    platform::Screen::SetDebugOutlines(false);
    OpenScreen({});
  }
  void TearDown() override {
    EngineFixture::TearDown();
    platform::Screen::Close();
    platform::SpriteLoader::ClearCache();
  }
  // Reopens the headless screen with these options (mode forced to headless).
  void OpenScreen(platform::ScreenOptions options) {
    options.mode = platform::ScreenMode::Headless;
    options.background = platform::Color::Black();
    ASSERT_TRUE(platform::Screen::Open(options));
  }
  // A root canvas object with the given sorting order.
  platform::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto* g = platform::GameObject::Create(name);
    g->AddComponent<platform::Canvas>()->SetSortingOrder(sortingOrder);
    return g;
  }
  // A child node with a fixed size, centred on its parent at `pos` (pivot offset from the centre).
  static platform::GameObject* MakeNode(const std::string& name, platform::GameObject* parent, platform::Vec2 size,
                                        platform::Vec2 pos = {}) {
    auto* g = platform::GameObject::Create(name, parent);
    g->Rect().SetSizeDelta(size);
    g->Rect().SetAnchoredPosition(pos);
    return g;
  }
};

// A graphic that records its object's name into a shared list when drawn.
class DrawRecorder : public platform::Copyable<DrawRecorder, platform::Graphic> {
public:
  explicit DrawRecorder(std::vector<std::string>* log) : _log(log) {}
  void Draw(platform::DrawContext&) override { _log->push_back(GetGameObject()->Name()); }

private:
  std::vector<std::string>* _log;
};

// Colour channels as 0..255 integers, for readable pixel assertions.
struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};
inline Rgba ToRgba(platform::Color c) {
  auto q = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}
inline std::ostream& operator<<(std::ostream& o, const Rgba& c) {
  return o << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

}  // namespace iqtest

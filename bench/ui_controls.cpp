// What the controls cost per frame on a list screen: 60 rows in a scroll view, each a button with
// a label and an icon placed by a horizontal layout group, the rows stacked by a vertical layout
// group sized by a content size fitter. Measured: the layout pass (rectangles, then groups), the
// pointer pass while a finger drags the list, and a raycast under the finger.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/InputEvents.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIRaycaster.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace platform;

namespace {

GameObject* Node(const std::string& name, GameObject* parent, Vec2 size) {
  GameObject* g = GameObject::Create(name, parent);
  g->Rect().SetSizeDelta(size);
  return g;
}

void BuildList() {
  Engine::ResetForTests();
  EventSystem::Reset();
  ScreenOptions o;
  o.mode = ScreenMode::Headless;
  o.renderOnDemand = true;  // drawing is the render benchmark's business
  Screen::Open(o);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* view = Node("View", canvas, {600, 1000});
  view->AddComponent<Image>();
  view->AddComponent<RectMask2D>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = Node("Content", view, {600, 0});
  content->Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
  content->Rect().SetPivot({0.5f, 1});
  auto* column = content->AddComponent<VerticalLayoutGroup>();
  column->SetSpacing(8);
  column->SetChildForceExpandHeight(false);
  content->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  for (int i = 0; i < 60; ++i) {
    GameObject* row = Node("Row" + std::to_string(i), content, {600, 120});
    row->AddComponent<Image>();
    row->AddComponent<Button>();
    auto* line = row->AddComponent<HorizontalLayoutGroup>();
    line->SetPadding({16, 16, 10, 10});
    line->SetSpacing(12);
    line->SetChildForceExpandWidth(false);
    Node("Icon", row, {100, 100})->AddComponent<Image>();
    Text* label = Node("Label", row, {400, 60})->AddComponent<Text>();
    label->SetText("第" + std::to_string(i + 1) + "关 守株待兔");
    label->SetRaycastTarget(false);
  }
  Engine::Instance().RunFrames(2);
}

void BM_LayoutPass(benchmark::State& state) {
  BuildList();
  for (auto _ : state) {
    UILayout::ResolveAll();
    LayoutController::ApplyAll();
  }
  Screen::Close();
}
BENCHMARK(BM_LayoutPass)->Unit(benchmark::kMicrosecond);

void BM_PointerPassWhileDragging(benchmark::State& state) {
  BuildList();
  InputEvents::Inject(InputEvent::Down({360, 640}, 1));
  Engine::Instance().RunFrames(1);
  float y = 640;
  for (auto _ : state) {
    y = y > 900 ? 640 : y + 3;
    InputEvents::Push(InputEvent::Move({360, y}, 1));
    EventSystem::ProcessFrame();
    InputEvents::BeginFrame();
  }
  Screen::Close();
}
BENCHMARK(BM_PointerPassWhileDragging)->Unit(benchmark::kMicrosecond);

void BM_RaycastUnderFinger(benchmark::State& state) {
  BuildList();
  for (auto _ : state) benchmark::DoNotOptimize(UIRaycaster::TopmostAt({360, 640}));
  Screen::Close();
}
BENCHMARK(BM_RaycastUnderFinger)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

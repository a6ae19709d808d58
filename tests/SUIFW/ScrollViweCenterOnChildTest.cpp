#include "SUIFW/ScrollViweCenterOnChild.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/PointerProbe.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

using namespace platform;

namespace iqtest {
namespace {

// A 400-wide pager over three 300-wide pages 20 apart: the content x that centres page k is
// 50 - 320 k (50, -270, -590).
class ScrollViweCenterOnChildTest : public PointerFixture {
protected:
  void SetUp() override {
    PointerFixture::SetUp();
    GameObject* view = Box("Pager", canvas, {400, 300});
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->SetVertical(false);
    content = MakeNode("Pages", view, {940, 300});
    content->Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
    content->Rect().SetPivot({0, 0.5f});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({300, 300});
    grid->SetSpacing({20, 0});
    grid->SetConstraint(GridConstraint::FixedRowCount);
    grid->SetConstraintCount(1);
    for (int i = 0; i < 3; ++i) Box("Page" + std::to_string(i), content, {300, 300});
    scroll->SetContent(content);
    pager = view->AddComponent<ScrollViweCenterOnChild>();
    pager->onCenter += [this](GameObject* page) { centred.push_back(page ? page->Name() : "none"); };
    Frames(1);
    pager->Init();
  }
  float X() const { return content->Rect().AnchoredPosition().x; }
  // Jumps to page `index` (0.02 s later) and lets the content settle.
  void Start(int index) {
    pager->SetChildInIndex(index, false);
    Frames(2);
  }
  // Presses at the view's centre and drags `distance` sideways in `frames` equal steps.
  void Drag(float distance, int frames) {
    Down({});
    for (int i = 1; i <= frames; ++i) Move({distance * static_cast<float>(i) / static_cast<float>(frames), 0});
    Up({distance, 0});
  }

  ScrollRect* scroll = nullptr;
  GameObject* content = nullptr;
  ScrollViweCenterOnChild* pager = nullptr;
  std::vector<std::string> centred;
};

TEST_F(ScrollViweCenterOnChildTest, InitWorksOutWhereEachPageIsCentred) {
  EXPECT_EQ(pager->ChildrenPositions(), (std::vector<float>{50, -270, -590}));
  EXPECT_EQ(scroll->MovementType(), ScrollMovementType::Unrestricted);
}

TEST_F(ScrollViweCenterOnChildTest, SetChildInIndexMovesThereWithoutTellingAnyone) {
  pager->SetChildInIndex(1, false);
  EXPECT_NE(X(), -270);  // 0.02 s later
  Frames(2);
  EXPECT_EQ(X(), -270);
  EXPECT_EQ(pager->GetCurCenterChild()->Name(), "Page1");
  pager->SetChildInIndex(2, true);
  Frames(3);
  EXPECT_GT(X(), -590);  // snapping, not there yet
  EXPECT_LT(X(), -270);
  Frames(30);
  EXPECT_EQ(X(), -590);
  EXPECT_TRUE(centred.empty());
}

TEST_F(ScrollViweCenterOnChildTest, AFlickPagesOnEvenWhileTheCurrentPageIsStillNearest) {
  struct Case {
    int from;
    float distance;  // units the finger moves, in 0.1 s
    int to;
  };
  const Case cases[] = {
      {0, -60, 1},  // left: the next page
      {2, -60, 2},  // on the last page it stays
      {1, 60, 0},   // right: the previous page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Cat("from ", c.from, " by ", c.distance));
    centred.clear();
    Start(c.from);
    Drag(c.distance, 4);
    EXPECT_EQ(pager->CurChildIndex(), c.to);
    EXPECT_EQ(centred, (std::vector<std::string>{"Page" + std::to_string(c.to)}));
    Frames(30);  // the snap takes 0.5 s
    EXPECT_EQ(X(), pager->ChildrenPositions()[static_cast<size_t>(c.to)]);
    EXPECT_FALSE(pager->IsCentering());
  }
}

TEST_F(ScrollViweCenterOnChildTest, ASlowDragSnapsToTheNearestPage) {
  struct Case {
    float distance;
    int frames;
    int to;
  };
  const Case cases[] = {
      {-60, 12, 0},   // 0.3 s: too slow for a flick, back to the start
      {-200, 12, 1},  // far enough to be nearest the next page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Cat("by ", c.distance));
    Start(0);
    Drag(c.distance, c.frames);
    Frames(30);
    EXPECT_EQ(pager->CurChildIndex(), c.to);
    EXPECT_EQ(X(), pager->ChildrenPositions()[static_cast<size_t>(c.to)]);
  }
}

TEST_F(ScrollViweCenterOnChildTest, WithoutAScrollViewOrAGridThePagerStaysIdle) {
  Log::Capture capture;
  auto* bare = Box("Bare", canvas, {100, 100})->AddComponent<ScrollViweCenterOnChild>();
  bare->Init();
  EXPECT_TRUE(bare->ChildrenPositions().empty());
  EXPECT_EQ(bare->GetCurCenterChild(), nullptr);

  GameObject* view = Box("NoGrid", canvas, {100, 100});
  view->AddComponent<ScrollRect>()->SetContent(MakeNode("Content", view, {100, 100}));
  auto* noGrid = view->AddComponent<ScrollViweCenterOnChild>();
  noGrid->Init();
  EXPECT_TRUE(noGrid->ChildrenPositions().empty());
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_NE(capture.Lines()[0].text.find("no scroll view"), std::string::npos);
  EXPECT_NE(capture.Lines()[1].text.find("no grid layout"), std::string::npos);
}

}  // namespace
}  // namespace iqtest

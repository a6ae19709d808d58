#include "SUIFW/SlideList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SUIFW/LevelItem.h"
#include "platform/base/Cat.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

using namespace platform;

namespace iqtest {
namespace {

// A 400x500 scroll view over rows 100 high: a pool of 500 / 100 + 2 = 7 rows.
class SlideListTest : public UiFixture {
protected:
  SlideList* Build(uint32_t count) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* view = MakeNode("View", canvas, {400, 500});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetInertia(false);  // the tests place the content themselves
    content = MakeNode("Content", view, {0, 0});
    scroll->SetContent(content);
    content->SetActive(false);  // configured before it wakes, as a template would be
    row = MakeNode("Row", content, {400, 100});
    MakeNode("LevelCount", row, {100, 40})->AddComponent<Text>();
    SlideList* list = content->AddComponent<SlideList>();
    list->SetItem(row);
    list->mCount = count;
    content->SetActive(true);
    return list;
  }
  void ScrollTo(float y) {
    content->Rect().SetAnchoredPosition({0, y});
    Frames(3);
  }
  // The level each pooled row shows, in pool order.
  static std::vector<uint32_t> Levels(const SlideList* list) {
    std::vector<uint32_t> out;
    for (LevelItem* r : list->Rows()) out.push_back(r->Level());
    return out;
  }
  static std::vector<uint32_t> Range(uint32_t from, uint32_t to) {
    std::vector<uint32_t> out;
    for (uint32_t i = from; i < to; ++i) out.push_back(i);
    return out;
  }

  GameObject* content = nullptr;
  GameObject* row = nullptr;
};

TEST_F(SlideListTest, APoolOfAtMostTheCountIsBuiltOnceWhenItWakes) {
  struct Case {
    uint32_t count;
    size_t rows;
    bool recycles;
  };
  const Case cases[] = {{0, 0, false}, {3, 3, false}, {7, 7, true}, {100, 7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Cat("count ", c.count));
    SlideList* list = Build(c.count);
    EXPECT_EQ(list->MaxShowCount(), 7u);
    EXPECT_EQ(list->Rows().size(), c.rows);
    EXPECT_EQ(content->ChildCount(), c.rows + 1);  // the rows and the hidden template
    EXPECT_FALSE(row->ActiveSelf());
    EXPECT_EQ(list->Recycles(), c.recycles);
    EXPECT_EQ(content->Rect().SizeDelta().y, 100.f * static_cast<float>(c.count));
    EXPECT_EQ(Levels(list), Range(0, static_cast<uint32_t>(c.rows)));
    EXPECT_EQ(list->MaxIndex(), c.rows);
  }
}

TEST_F(SlideListTest, RowsAreLabelledAndPlacedDownTheContent) {
  SlideList* list = Build(3);
  std::vector<LevelItem*> rows = list->Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    GameObject* g = rows[i]->GetGameObject();
    EXPECT_EQ(g->Name(), std::to_string(i));
    EXPECT_EQ(g->Find("LevelCount")->GetComponent<Text>()->GetText(), std::to_string(i));
    EXPECT_EQ(g->Rect().AnchoredPosition(), (Vec2{0, -(50.f + 100.f * static_cast<float>(i))}));
    EXPECT_TRUE(g->ActiveSelf());
  }
}

TEST_F(SlideListTest, ScrollingMovesAndRelabelsThePooledRows) {
  SlideList* list = Build(100);
  Frames(1);  // laid out once, so the scroll view knows the content is in bounds
  struct Step {
    float y;         // content position scrolled to
    uint32_t first;  // first shown level afterwards
  };
  const Step steps[] = {
      {250, 1},    // two and a half rows down: the top row went to the bottom
      {5050, 50},  // a jump re-places the whole pool
      {9500, 93},  // a jump past the last full pool stops at the end
      {9250, 92},  // a row up: the bottom row went to the top
      {0, 0},      // a jump back up
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(Cat("y ", s.y));
    ScrollTo(s.y);
    ASSERT_EQ(content->Rect().AnchoredPosition().y, s.y);
    EXPECT_EQ(list->MinIndex(), s.first);
    EXPECT_EQ(list->MaxIndex(), s.first + 7);
    EXPECT_EQ(Levels(list), Range(s.first, s.first + 7));
    for (LevelItem* r : list->Rows())
      EXPECT_EQ(r->Rect().AnchoredPosition().y, -(50.f + 100.f * static_cast<float>(r->Level())));
  }
  EXPECT_EQ(content->ChildCount(), 8u);  // never more row objects
}

TEST_F(SlideListTest, WithoutARowTemplateNothingIsBuilt) {
  Log::Capture capture;
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* view = MakeNode("View", canvas, {400, 500});
  view->AddComponent<ScrollRect>();
  GameObject* c = MakeNode("Content", view, {0, 0});
  SlideList* list = c->AddComponent<SlideList>();
  EXPECT_TRUE(list->Rows().empty());
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
}

}  // namespace
}  // namespace iqtest

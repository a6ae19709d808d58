/*
 * Exercises GL_Tools::RefreshItem, which shows a list of data as rows under a parent node, cloning
 * a template only when too few rows exist. The fixture makes an empty content node and an inactive
 * template carrying TestRow, a row that records what it was given. Tests refresh the same content
 * repeatedly, so a later call meets the rows an earlier one left, then read the children back
 * through Active and RowAt.
 */
#include "SUIFW/GL_Tools.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using platform::GameObject;

namespace iqtest {
namespace {

// A row that shows a string and counts its Init calls.
class TestRow : public platform::Copyable<TestRow, UI_BaseItem> {
public:
  void Init() override {
    if (_isInit) return;
    _isInit = true;
    ++inits;
  }
  void Refresh(const std::any& data, int dataIndex) override {
    // DataAs yields null when the item holds another type, so the int 42 shows as "?" instead of
    // failing.
    const std::string* s = DataAs<std::string>(data);
    shown = s ? *s : "?";
    index = dataIndex;
  }
  int inits = 0;
  std::string shown;
  int index = -1;
};

// The explicit std::string matters: a bare literal would be stored as const char*, not the type
// Refresh asks for.
std::vector<std::any> Items(std::initializer_list<const char*> names) {
  std::vector<std::any> out;
  for (const char* n : names) out.emplace_back(std::string(n));
  return out;
}

class GL_ToolsTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    content = GameObject::Create("Content");
    row = GameObject::Create("Row");
    row->SetActive(false);
    // A scale other than 1 lets the first test tell that a new row is reset rather than left with
    // the template's scale.
    row->Rect().SetLocalScale({2, 2, 1});
    row->AddComponent<TestRow>();
  }
  std::vector<bool> Active() const {
    std::vector<bool> out;
    for (size_t i = 0; i < content->ChildCount(); ++i) out.push_back(content->Child(i)->ActiveSelf());
    return out;
  }
  TestRow* RowAt(size_t i) const { return content->Child(i)->GetComponent<TestRow>(); }

  GameObject* content = nullptr;
  GameObject* row = nullptr;
};

TEST_F(GL_ToolsTest, FewerItemsHideTheSurplusRowsAndMoreItemsReuseThemBeforeMakingNewOnes) {
  GL_Tools::RefreshItem(Items({"a", "b", "c", "d", "e"}), content, row, nullptr);
  ASSERT_EQ(content->ChildCount(), 5u);
  // Index 3 is hidden by the three-item refresh, so comparing this pointer afterwards tells a
  // reused row from a rebuilt one.
  GameObject* fourth = content->Child(3);

  std::vector<GameObject*> out{row};  // emptied first
  GL_Tools::RefreshItem(Items({"x", "y", "z"}), content, row, &out);
  EXPECT_EQ(Active(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(out, (std::vector<GameObject*>{content->Child(0), content->Child(1), content->Child(2)}));
  EXPECT_EQ(RowAt(2)->shown, "z");

  // Five rows exist and six are needed: two are shown again and just one is made.
  GL_Tools::RefreshItem(Items({"1", "2", "3", "4", "5", "6"}), content, row, &out);
  EXPECT_EQ(content->ChildCount(), 6u);
  EXPECT_EQ(Active(), std::vector<bool>(6, true));
  EXPECT_EQ(content->Child(3), fourth);  // reused, not rebuilt
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(RowAt(i)->shown, std::to_string(i + 1));
    EXPECT_EQ(RowAt(i)->index, static_cast<int>(i));
    EXPECT_EQ(RowAt(i)->inits, 1);  // each row was made, and initialised, once
  }
  EXPECT_EQ(content->Child(5)->Rect().LocalScale(), (platform::Vec3{1, 1, 1}));
  EXPECT_EQ(out.size(), 6u);
}

TEST_F(GL_ToolsTest, AnEmptyListHidesEveryRow) {
  GL_Tools::RefreshItem(Items({"a", "b"}), content, row, nullptr);
  std::vector<GameObject*> out;
  GL_Tools::RefreshItem({}, content, row, &out);
  EXPECT_EQ(Active(), (std::vector<bool>{false, false}));
  EXPECT_TRUE(out.empty());
}

TEST_F(GL_ToolsTest, TheTypedFormReturnsTheRowComponentsInDataOrder) {
  auto rows = GL_Tools::RefreshItem<TestRow>(Items({"a", "b", "c"}), content, row, nullptr);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->shown, "a");
  EXPECT_EQ(rows[2]->shown, "c");
  EXPECT_EQ(rows[1], RowAt(1));
}

TEST_F(GL_ToolsTest, MistypedDataIsLeftToTheRowsFallback) {
  std::vector<std::any> data{std::string("a"), 42};
  GL_Tools::RefreshItem(data, content, row, nullptr);
  EXPECT_EQ(RowAt(1)->shown, "?");
}

}  // namespace
}  // namespace iqtest

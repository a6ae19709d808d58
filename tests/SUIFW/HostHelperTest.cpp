/*
 * Covers the HostHelper lookups and node utilities: finding a descendant by name or path, fetching
 * a component from it, moving a node under a new parent, deriving a short name from a class name
 * and finding the UI camera. The search cases are table-driven: Add builds a small tree from path
 * strings, and the result is compared by its full path from the root.
 */
#include "SUIFW/HostHelper.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"

using namespace platform;
using SUIFW::HostHelper;

namespace iqtest {
namespace {

class HostHelperTest : public UiFixture {
protected:
  // Builds "A/B/C"-style paths under `root`, one node per segment, reusing existing ones.
  static GameObject* Add(GameObject* root, const std::string& path) {
    GameObject* at = root;
    size_t start = 0;
    // For "A/A1/X" the segments start at 0, 2 and 5; the last one has no slash after it, which
    // ends the loop through the break.
    while (start <= path.size()) {
      size_t slash = path.find('/', start);
      std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      GameObject* next = nullptr;
      for (size_t i = 0; i < at->ChildCount(); ++i)
        if (at->Child(i)->Name() == name) next = at->Child(i);
      // Reusing a node of the same name lets two paths share a prefix, so "A/X" and "A/Y" give one
      // A with two children.
      at = next ? next : GameObject::Create(name, at);
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return at;
  }
};

TEST_F(HostHelperTest, FindTheChildNodeOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> tree;  // created in this order
    std::string find;
    std::string expected;  // path from the root, empty for none
  };
  const Case cases[] = {
      {"a grandchild when no direct child has the name", {"A/Target", "B"}, "Target", "Root/A/Target"},
      {"the direct child wins over a deeper match before it", {"A/X", "X"}, "X", "Root/X"},
      {"depth first: the deep match under the first child wins", {"A/A1/X", "B/X"}, "X", "Root/A/A1/X"},
      {"a slash path is followed", {"Panel/Title", "Title"}, "Panel/Title", "Root/Panel/Title"},
      {"a slash path found below a child", {"Form/Panel/Title"}, "Panel/Title", "Root/Form/Panel/Title"},
      {"inactive nodes count", {"Hidden/Item"}, "Item", "Root/Hidden/Item"},
      {"none", {"A/B"}, "Missing", ""},
  };
  for (const Case& c : cases) {
    GameObject* root = GameObject::Create("Root");
    for (const std::string& path : c.tree) Add(root, path);
    // Only the tree that has a Hidden node is affected; for the others Find returns null and
    // nothing is switched off.
    if (GameObject* hidden = root->Find("Hidden")) hidden->SetActive(false);
    GameObject* found = HostHelper::FindTheChildNode(root, c.find);
    EXPECT_EQ(found ? found->Path() : "", c.expected) << c.name;
    GameObject::Destroy(root);
    // A frame runs after the destroy, before the next case builds its own Root.
    Frames(1);
  }
}

TEST_F(HostHelperTest, AMissingNodeIsLoggedWithItsNameAndParent) {
  GameObject* root = GameObject::Create("Main");
  Add(root, "Title")->AddComponent<Image>();
  Image* title = root->Find("Title")->GetComponent<Image>();
  EXPECT_EQ(HostHelper::GetTheChildNodeComponetScripts<Image>(root, "Title"), title);
  // Capturing starts after the successful lookup, so the single line counted below belongs to the
  // missing node.
  Log::Capture capture;
  EXPECT_EQ(HostHelper::GetTheChildNodeComponetScripts<Image>(root, "Coin"), nullptr);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].text, "Coin   is not found    parent :Main");
}

TEST_F(HostHelperTest, AddChildNodeToParentNodePutsTheChildOnTheParentsPivotAtScaleOne) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* parent = MakeNode("Parent", canvas, {300, 200}, {100, 50});
  GameObject* child = MakeNode("Child", canvas, {40, 40}, {-200, -300});
  // The child starts with other anchors, another position and double scale, so matching centres
  // and scale 1 afterwards must come from the call.
  child->Rect().SetAnchors({0, 1}, {0, 1});
  child->Rect().SetLocalScale({2, 2, 1});
  Frames(1);
  HostHelper::AddChildNodeToParentNode(parent, child);
  Frames(1);
  EXPECT_EQ(child->Parent(), parent);
  EXPECT_EQ(child->Rect().WorldRect().Center(), parent->Rect().WorldRect().Center());
  EXPECT_EQ(child->Rect().LocalScale(), Vec3(1, 1, 1));
}

// The component overload works from the class itself, so the part after the last underscore of
// this name is what the test expects.
class UI_IF_Fail : public Copyable<UI_IF_Fail> {};

TEST_F(HostHelperTest, GetUINameIsTheTextAfterTheLastUnderscoreOfTheClassName) {
  EXPECT_EQ(HostHelper::GetUIName("SUIFW::Diplomats::Game::UI_IF_Fail"), "Fail");
  EXPECT_EQ(HostHelper::GetUIName("UI_IF_MainUp"), "MainUp");
  // With no underscore the whole name comes back.
  EXPECT_EQ(HostHelper::GetUIName("Plain"), "Plain");
  GameObject* g = GameObject::Create("Form");
  EXPECT_EQ(HostHelper::GetUIName(*g->AddComponent<UI_IF_Fail>()), "Fail");
}

TEST_F(HostHelperTest, TheUICameraIsTheObjectTaggedForIt) {
  // With no tagged object in the scene the result is null, so callers have to allow for that.
  EXPECT_EQ(HostHelper::GetUICamera(), nullptr);
  GameObject* camera = GameObject::Create("UICamera");
  camera->SetTag("TagUICamera");
  EXPECT_EQ(HostHelper::GetUICamera(), camera);
}

}  // namespace
}  // namespace iqtest

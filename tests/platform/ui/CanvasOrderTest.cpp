// Draw order and raycast order of canvases, nested canvases and siblings.
#include "platform/ui/UIRaycaster.h"
#include "platform/ui/UiFixture.h"

using namespace platform;

namespace iqtest {
namespace {

// Gives nodes that write their names to a shared list when drawn, so draw order can be compared
// with ray order. Drawn runs a frame and Hits does not, which is why tests call Drawn first after
// changing the tree.
class CanvasOrderTest : public UiFixture {
protected:
  // A full-screen recorder node, so every one of them is under every point.
  GameObject* Layer(const std::string& name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->Rect().SetStretch();
    g->AddComponent<DrawRecorder>(&drawn);
    return g;
  }
  std::vector<std::string> Drawn() {
    // Clearing first means that the result holds the names from exactly one frame.
    drawn.clear();
    Frames(1);
    return drawn;
  }
  std::vector<std::string> Hits(Vec2 p = {360, 640}) {
    std::vector<std::string> names;
    // The raycaster lists the frontmost node first, so for layers that take rays this is the
    // reverse of Drawn.
    for (auto& h : UIRaycaster::RaycastAll(p)) names.push_back(h.gameObject->Name());
    return names;
  }
  std::vector<std::string> drawn;
};

TEST_F(CanvasOrderTest, ContentDrawsParentsFirstThenChildrenInSiblingOrder) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* a = Layer("A", canvas);
  Layer("A1", a);
  Layer("A2", a);
  Layer("B", canvas);
  using V = std::vector<std::string>;
  EXPECT_EQ(Drawn(), (V{"A", "A1", "A2", "B"}));
  EXPECT_EQ(Hits(), (V{"B", "A2", "A1", "A"}));
  // Moving A carries its children along: the block A, A1, A2 stays together and now comes after B.
  a->SetAsLastSibling();
  EXPECT_EQ(Drawn(), (V{"B", "A", "A1", "A2"}));
  EXPECT_EQ(Hits(), (V{"A2", "A1", "A", "B"}));
}

TEST_F(CanvasOrderTest, CanvasesDrawBySortingOrderThenTreeOrder) {
  // The three numbers are the sorting orders of canvases made in the sequence One, Two, Three.
  // Ties keep that sequence, as in 0, -5, 0, where Two comes first and One still precedes Three.
  struct Case {
    const char* name;
    int first, second, third;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"all equal: scene order", 0, 0, 0, {"One", "Two", "Three"}},
      {"ascending", 1, 2, 3, {"One", "Two", "Three"}},
      {"descending", 3, 2, 1, {"Three", "Two", "One"}},
      {"negative first", 0, -5, 0, {"Two", "One", "Three"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Canvases of the previous case would otherwise draw as well and add names to the result. A
    // new screen is needed before the next ones are made.
    Engine::ResetForTests();  // closes the screen too
    OpenScreen({});
    Layer("One", MakeCanvas("C1", c.first));
    Layer("Two", MakeCanvas("C2", c.second));
    Layer("Three", MakeCanvas("C3", c.third));
    EXPECT_EQ(Drawn(), c.expected);
    std::vector<std::string> reversed(c.expected.rbegin(), c.expected.rend());
    EXPECT_EQ(Hits(), reversed);
  }
}

TEST_F(CanvasOrderTest, NestedCanvasWithOverrideSortingLeavesItsParentsOrder) {
  GameObject* low = MakeCanvas("Low", 0);
  GameObject* popupHost = Layer("Host", low);
  GameObject* nested = GameObject::Create("Nested", popupHost);
  nested->Rect().SetStretch();
  Canvas* nestedCanvas = nested->AddComponent<Canvas>();
  nestedCanvas->SetSortingOrder(10);
  Layer("Popup", nested);
  Layer("AfterHost", low);
  Layer("Mid", MakeCanvas("Mid", 5));
  using V = std::vector<std::string>;
  // Without override the nested canvas is part of its parent's content, in tree order.
  EXPECT_EQ(Drawn(), (V{"Host", "Popup", "AfterHost", "Mid"}));
  // The 10 set above is stored but has no effect yet; without the override the nested canvas
  // reports the order of its parent, 0.
  EXPECT_EQ(nestedCanvas->EffectiveSortingOrder(), 0);

  // The popup now sorts on its own: 10 is above Mid's 5, so it leaves its place after Host and is
  // drawn last.
  nestedCanvas->SetOverrideSorting(true);
  EXPECT_EQ(Drawn(), (V{"Host", "AfterHost", "Mid", "Popup"}));
  EXPECT_EQ(Hits(), (V{"Popup", "Mid", "AfterHost", "Host"}));
  auto hits = UIRaycaster::RaycastAll({360, 640});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().sortingOrder, 10);
  EXPECT_EQ(nestedCanvas->EffectiveSortingOrder(), 10);
  // Overriding the order does not cut the tie to the parent, so the root is still Low's canvas.
  EXPECT_FALSE(nestedCanvas->IsRootCanvas());
  EXPECT_EQ(nestedCanvas->RootCanvas(), low->GetComponent<Canvas>());
}

TEST_F(CanvasOrderTest, InactiveDisabledAndOffCanvasNodesAreNeitherDrawnNorHit) {
  GameObject* canvas = MakeCanvas("Canvas");
  Layer("Shown", canvas);
  Layer("Inactive", canvas)->SetActive(false);
  Layer("Disabled", canvas)->GetComponent<DrawRecorder>()->SetEnabled(false);
  // Only rays are refused here; the node is still drawn, which is why it appears in the first list
  // below but not in the second.
  Layer("NoTarget", canvas)->GetComponent<DrawRecorder>()->SetRaycastTarget(false);
  Layer("Orphan", nullptr);  // a graphic outside any canvas is not UI
  using V = std::vector<std::string>;
  EXPECT_EQ(Drawn(), (V{"Shown", "NoTarget"}));
  EXPECT_EQ(Hits(), (V{"Shown"}));
  // Turning off the canvas component removes its whole content from drawing and from rays, though
  // the nodes stay active.
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(Drawn(), V{});
  EXPECT_EQ(Hits(), V{});
}

TEST_F(CanvasOrderTest, RaycastsHitOnlyInsideTheNodeEvenWhenRotated) {
  GameObject* canvas = MakeCanvas("Canvas");
  // Centred at (360, 640), the bar covers x 260 to 460 and y 630 to 650, so (450, 640) is inside
  // and (360, 700) is not.
  GameObject* bar = MakeNode("Bar", canvas, {200, 20});
  bar->AddComponent<DrawRecorder>(&drawn);
  Frames(1);
  EXPECT_EQ(UIRaycaster::TopmostAt({450, 640}), bar);
  EXPECT_EQ(UIRaycaster::TopmostAt({360, 700}), nullptr);
  // A quarter turn swaps the extents to x 350 to 370 and y 540 to 740. That puts x 368 just inside
  // and x 380 just outside.
  bar->Rect().SetLocalRotation(90);
  Frames(1);
  // Standing upright now: its bounding box would include (400, 680), its shape does not.
  EXPECT_EQ(UIRaycaster::TopmostAt({450, 640}), nullptr);
  EXPECT_EQ(UIRaycaster::TopmostAt({360, 730}), bar);
  EXPECT_EQ(UIRaycaster::TopmostAt({368, 680}), bar);
  EXPECT_EQ(UIRaycaster::TopmostAt({380, 680}), nullptr);
  auto hits = UIRaycaster::RaycastAll({360, 730});
  // The canvas node has no graphic, so the bar is the only hit. The check is fatal because the
  // first element is read next.
  ASSERT_EQ(hits.size(), 1u);
  // The point is 90 above the centre, and undoing the quarter turn makes that 90 along the bar's
  // own x axis. The tolerance absorbs rounding in the rotation.
  EXPECT_NEAR(hits[0].localPosition.x, 90, 1e-3);
  EXPECT_NEAR(hits[0].localPosition.y, 0, 1e-3);
  // True for the canvas although it is not hit itself, because the node that was hit is its
  // descendant.
  EXPECT_TRUE(UIRaycaster::IsUnder({360, 730}, canvas));
}

}  // namespace
}  // namespace iqtest

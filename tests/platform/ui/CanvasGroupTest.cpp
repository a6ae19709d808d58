/*
 * Checks how groups on a chain of nodes combine their alpha, their blocking of rays and their
 * interactable flag. Alpha is observed through a probe graphic that notes what the draw context
 * hands it, so frames must run before reading it. The ray and interactable queries are asked
 * directly, and some are repeated right after a change with no frame between.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/ui/UIRaycaster.h"
#include "platform/ui/UiFixture.h"

using namespace platform;

namespace iqtest {
namespace {

class CanvasGroupTest : public UiFixture {};

// Records the inherited alpha it was drawn with.
class AlphaProbe : public Copyable<AlphaProbe, Graphic> {
public:
  void Draw(DrawContext& ctx) override { seen = ctx.Alpha(); ++draws; }
  // Starts at -1, which no alpha used here can equal, so a probe that was never drawn cannot pass
  // by accident.
  float seen = -1;
  int draws = 0;
};

// Two nested groups of 0.5 give 0.5 * 0.5 = 0.25 at the leaf. Once the inner one ignores its
// parents, only its own 0.5 counts. The static query has to agree with what was drawn.
TEST_F(CanvasGroupTest, AlphaMultipliesDownAndIgnoreParentGroupsRestarts) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* outer = MakeNode("Outer", canvas, {400, 400});
  GameObject* inner = MakeNode("Inner", outer, {200, 200});
  GameObject* leaf = MakeNode("Leaf", inner, {100, 100});
  auto* probe = leaf->AddComponent<AlphaProbe>();
  outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  innerGroup->SetAlpha(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(probe->seen, 0.25f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.25f);

  innerGroup->SetIgnoreParentGroups(true);
  Frames(1);
  EXPECT_FLOAT_EQ(probe->seen, 0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);

  // Disabling drops the inner group's alpha and its ignore flag together, so the outer group's 0.5
  // reaches the leaf again.
  innerGroup->SetEnabled(false);  // a disabled group has no effect
  Frames(1);
  EXPECT_FLOAT_EQ(probe->seen, 0.5f);
}

TEST_F(CanvasGroupTest, TransparentGroupsAreNotDrawnButStillCatchRays) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* node = MakeNode("Faded", canvas, {100, 100});
  auto* probe = node->AddComponent<AlphaProbe>();
  auto* group = node->AddComponent<CanvasGroup>();
  group->SetAlpha(0);
  Frames(1);
  EXPECT_EQ(probe->draws, 0);
  // The point is the centre of the node, and a hit shows that zero alpha skips drawing without
  // affecting rays.
  EXPECT_EQ(UIRaycaster::TopmostAt({360, 640}), node);
}

TEST_F(CanvasGroupTest, NonBlockingGroupLetsRaysThroughToWhatIsBelow) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* below = MakeNode("Below", canvas, {300, 300});
  below->AddComponent<AlphaProbe>();
  GameObject* overlay = MakeNode("Overlay", canvas, {300, 300});
  overlay->AddComponent<AlphaProbe>();
  GameObject* overlayChild = MakeNode("OverlayChild", overlay, {100, 100});
  overlayChild->AddComponent<AlphaProbe>();
  Frames(1);
  EXPECT_EQ(UIRaycaster::TopmostAt({360, 640}), overlayChild);

  // The group sits on the overlay but covers its child too, so both let the ray pass and the older
  // sibling underneath is found.
  auto* group = overlay->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(UIRaycaster::TopmostAt({360, 640}), below);
  EXPECT_FALSE(CanvasGroup::RaycastsBlockedAt(overlayChild));
  // A node with no group on its chain blocks rays by default.
  EXPECT_TRUE(CanvasGroup::RaycastsBlockedAt(below));
}

TEST_F(CanvasGroupTest, InteractableIsReadThroughTheChain) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeNode("Panel", canvas, {300, 300});
  GameObject* button = MakeNode("Button", panel, {100, 40});
  EXPECT_TRUE(CanvasGroup::IsInteractable(button));
  auto* group = panel->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  EXPECT_FALSE(CanvasGroup::IsInteractable(button));
  // The button's own group is interactable by default, and ignoring parents ends the search there,
  // before the panel's refusal is reached.
  auto* own = button->AddComponent<CanvasGroup>();
  own->SetIgnoreParentGroups(true);
  EXPECT_TRUE(CanvasGroup::IsInteractable(button));
}

}  // namespace
}  // namespace iqtest

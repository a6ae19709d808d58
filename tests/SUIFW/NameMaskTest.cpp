/*
 * Checks that NameMask scales its node by the width of the node two levels up.
 */
#include "SUIFW/NameMask.h"

#include <gtest/gtest.h>

#include "platform/ui/UiFixture.h"

using namespace platform;

namespace iqtest {
namespace {

class NameMaskTest : public UiFixture {};

TEST_F(NameMaskTest, TakesTheWidthOfItsParentsParentEveryFrame) {
  GameObject* holder = MakeNode("Name", MakeCanvas("Canvas"), {250, 60});
  GameObject* strip = MakeNode("Strip", holder, {10, 10});
  GameObject* maskNode = MakeNode("Mask", strip, {1, 1});
  maskNode->AddComponent<NameMask>();
  Frames(1);
  // The x scale is 3.2 times that width: 250 gives 800 and 100 gives 320, while y stays 153.
  EXPECT_EQ(maskNode->Rect().LocalScale(), (Vec3{800, 153, 1}));
  holder->Rect().SetSizeDelta({100, 60});
  Frames(1);
  EXPECT_EQ(maskNode->Rect().LocalScale(), (Vec3{320, 153, 1}));
}

}  // namespace
}  // namespace iqtest

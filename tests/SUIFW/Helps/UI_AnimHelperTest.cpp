/*
 * Drives UI_AnimHelper::AddVauleAnim, which rolls a number in a Text from one value to another and
 * then calls a completion callback. Tests start a roll, advance the engine in fixed steps of 1/32
 * s and read the text back, so the state between frames can be checked as well as the end.
 */
#include "SUIFW/Helps/UI_AnimHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

using platform::GameObject;
using platform::Text;
using SUIFW::Helps::UI_AnimHelper;

namespace iqtest {
namespace {

// A power of two is exact in a float, so step counts map cleanly to times: 16 steps are 0.5 s.
constexpr float kDt = 1.0f / 32;

class UI_AnimHelperTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    text = GameObject::Create("Coin")->AddComponent<Text>();
  }
  void Steps(int n) { Frames(n, kDt); }
  Text* text = nullptr;
};

TEST_F(UI_AnimHelperTest, EachKindEndsShowingItsFormat) {
  struct Case {
    EItemType type;
    float from, to;
    bool isShowText;
    const char* shown;
  };
  const Case cases[] = {
      {EItemType::Bogus, 0, 1.5f, true, "1.50元"},
      {EItemType::Coin, 0, 99.9f, false, "99"},   // rounded down
      {EItemType::Coin, 0, 99.9f, true, "99"},    // the unit is for cash only
      {EItemType::Bogus, 0, 2.6f, false, "3"},    // cash without its unit rounds
      {EItemType::Strength, 10, 3.5f, false, "3"},
  };
  for (const Case& c : cases) {
    int done = 0;
    UI_AnimHelper::AddVauleAnim(c.type, text, c.to, 0.5f, c.from, [&done] { ++done; }, c.isShowText);
    // 15 steps reach 0.469 s, just short of the 0.5 s roll; two more reach 0.531 s, so the
    // callback must fire in between.
    Steps(15);
    EXPECT_EQ(done, 0);
    Steps(2);
    EXPECT_EQ(text->GetText(), c.shown) << static_cast<int>(c.type) << " to " << c.to;
    EXPECT_EQ(done, 1);
  }
}

TEST_F(UI_AnimHelperTest, TheRollEasesOutOnRealTime) {
  platform::Time::SetTimeScale(0);  // a paused game still counts up
  UI_AnimHelper::AddVauleAnim(EItemType::Coin, text, 100, 1, 0, nullptr, false);
  // Easing out quadratically gives 1 - (1 - 0.5)^2 = 0.75, hence 75 out of 100.
  Steps(16);  // half way in time, three quarters of the way in value
  EXPECT_EQ(text->GetText(), "75");
  Steps(20);
  EXPECT_EQ(text->GetText(), "100");
}

TEST_F(UI_AnimHelperTest, TwoRollsOnOneTextBothWriteAndTheLaterEndsLast) {
  UI_AnimHelper::AddVauleAnim(EItemType::Coin, text, 50, 0.25f, 0, nullptr, false);
  UI_AnimHelper::AddVauleAnim(EItemType::Coin, text, 200, 0.5f, 100, nullptr, false);
  Steps(4);
  // The first roll stays within 0 to 50, so a reading of 100 or more can only come from the
  // second.
  EXPECT_GE(std::stoi(text->GetText()), 100);  // the second writes after the first each frame
  Steps(20);
  EXPECT_EQ(text->GetText(), "200");
}

TEST_F(UI_AnimHelperTest, ARollEndsQuietlyWithItsText) {
  int done = 0;
  UI_AnimHelper::AddVauleAnim(EItemType::Coin, text, 10, 0.5f, 0, [&done] { ++done; }, false);
  Steps(2);
  GameObject::Destroy(text->GetGameObject());
  // Runs well past the 0.5 s duration, so a callback that outlived the text would have shown up in
  // done.
  Steps(30);
  EXPECT_EQ(done, 0);
}

TEST_F(UI_AnimHelperTest, NoTextRollsNothing) {
  platform::Log::Capture capture;
  int done = 0;
  UI_AnimHelper::AddVauleAnim(EItemType::Coin, nullptr, 10, 0.5f, 0, [&done] { ++done; }, false);
  Steps(30);
  EXPECT_EQ(done, 0);
  ASSERT_EQ(capture.Lines().size(), 1u);
}

}  // namespace
}  // namespace iqtest

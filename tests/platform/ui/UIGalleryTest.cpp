// The shipped control gallery (UI/Gallery): it builds cleanly from the real assets and theme, and
// its behaviour component wires the toggles, the advance button and the input field.
#include "platform/ui/UIGallery.h"

#include <gmock/gmock.h>

#include "platform/AssetLoader.h"
#include "platform/EngineServices.h"
#include "platform/Log.h"
#include "platform/anim/Animation.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/driver/TestDriver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiFixture.h"

using namespace platform;
using ::testing::HasSubstr;

namespace iqtest {
namespace {

class UIGalleryTest : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    ScreenOptions quick;
    quick.renderOnDemand = true;  // the celebration never rests, and nothing here reads pixels
    OpenScreen(quick);
    AssetLoader::SetRoot(IQ_ASSETS_DIR);
    InstallAssetResolvers();
    Templates::ClearCache();
    ASSERT_TRUE(Theme::Load());
  }
  void TearDown() override {
    UiFixture::TearDown();
    Templates::ClearCache();
    Theme::Clear();
    AssetLoader::ResetForTests();
    SpriteLoader::SetResolver(nullptr);
  }
  GameObject* Open() {
    GameObject* g = Templates::Instantiate("UI/Gallery");
    Frames(2);
    return g;
  }
  static GameObject* Node(const std::string& name) { return TestDriver::Find("*/" + name); }
  static std::string TextOf(const std::string& name) {
    GameObject* g = Node(name);
    auto t = g ? TestDriver::GetHooks().readText(*g) : std::nullopt;
    return t.value_or("<none>");
  }
};

TEST_F(UIGalleryTest, BuildsWithoutAnErrorOrWarningAndHasEveryPart) {
  Log::Capture capture;
  GameObject* gallery = Open();
  ASSERT_NE(gallery, nullptr);
  for (const LogLine& line : capture.Lines()) ADD_FAILURE() << to_string(line.level) << ": " << line.text;
  for (const char* name : {"Title", "ProgressFill", "AdvanceButton", "StartButton", "RewardButton", "DoneButton",
                           "OptionA", "OptionB", "OptionC", "ChosenLabel", "NameInput", "EchoLabel", "LevelList",
                           "BurstMask", "Sparks", "ItemGrid"})
    EXPECT_NE(Node(name), nullptr) << name;
  EXPECT_EQ(Node("LevelList")->Find("Content")->ChildCount(), 20u);
  EXPECT_EQ(Node("ItemGrid")->ChildCount(), 8u);
  // Every sprite the template names was found and drawn from our own SVGs.
  for (Image* img : gallery->GetComponentsInChildren<Image>())
    EXPECT_FALSE(img->SpriteMissing()) << img->SpriteSource();
}

TEST_F(UIGalleryTest, TogglesButtonAndFieldDriveTheirLabels) {
  Open();
  EXPECT_EQ(TextOf("ChosenLabel"), "已选：甲");
  EXPECT_EQ(TextOf("ProgressLabel"), "3/10");
  ASSERT_TRUE(TestDriver::Tap("*/OptionC"));
  EXPECT_EQ(TextOf("ChosenLabel"), "已选：丙");
  ASSERT_TRUE(TestDriver::Tap("*/OptionB"));
  EXPECT_EQ(TextOf("ChosenLabel"), "已选：乙");

  auto* fill = Node("ProgressFill")->GetComponent<Image>();
  ASSERT_TRUE(TestDriver::Tap("*/AdvanceButton"));
  EXPECT_EQ(TextOf("ProgressLabel"), "4/10");
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.4f);
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(TestDriver::Tap("*/AdvanceButton"));
  EXPECT_EQ(TextOf("ProgressLabel"), "10/10");
  ASSERT_TRUE(TestDriver::Tap("*/AdvanceButton"));
  EXPECT_EQ(TextOf("ProgressLabel"), "0/10") << "full wraps to empty";
  ASSERT_TRUE(TestDriver::Tap("*/DoneButton"));  // not interactable: no effect anywhere
  EXPECT_EQ(TextOf("ProgressLabel"), "0/10");

  EXPECT_EQ(TextOf("EchoLabel"), "你写下：……");
  ASSERT_TRUE(TestDriver::Type("*/NameInput", "守株待兔"));
  EXPECT_EQ(TextOf("EchoLabel"), "你写下：守株待兔");
}

TEST_F(UIGalleryTest, TheListScrollsUnderADragAndTheCelebrationLoops) {
  Open();
  auto* scroll = Node("LevelList")->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "starts at the top";
  ASSERT_TRUE(TestDriver::Drag("*/LevelList", 0, 200));
  TestDriver::Wait(2);
  const float after = scroll->VerticalNormalizedPosition();
  EXPECT_LT(after, 0.9f);
  EXPECT_GE(after, 0);

  auto* sparks = Node("Sparks")->GetComponent<ParticleSystem>();
  EXPECT_TRUE(sparks->IsPlaying());
  EXPECT_GT(sparks->ParticleCount(), 0u);
  EXPECT_TRUE(Node("StartButton")->GetComponent<Animation>()->IsPlaying("Pulse"));
}

TEST_F(UIGalleryTest, AGalleryWithoutItsPartsNamesWhatIsMissing) {
  GameObject* bare = GameObject::Create("Bare", MakeCanvas("Canvas"));
  Log::Capture capture;
  bare->AddComponent<UIGallery>();
  EXPECT_EQ(capture.Count(LogLevel::Error), 9u) << "four labels, the fill, the button, three toggles, the field";
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no Image 'ProgressFill'"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no Toggle 'OptionB'"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no InputField 'NameInput'"));
}

}  // namespace
}  // namespace iqtest

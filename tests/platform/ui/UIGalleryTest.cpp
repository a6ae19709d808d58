// The shipped control gallery (UI/Gallery): it builds cleanly from the real assets and theme, and
// its behaviour component wires the toggles, the advance button and the input field.
#include "platform/ui/UIGallery.h"

#include <gmock/gmock.h>

#include <functional>

#include "platform/AssetLoader.h"
#include "platform/EngineServices.h"
#include "platform/base/Log.h"
#include "platform/anim/Animation.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/driver/TestDriver.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UiFixture.h"

using namespace platform;
using ::testing::HasSubstr;

namespace iqtest {
namespace {

// Opens the gallery from the real asset folder and theme, and reads its nodes and labels by name
// through TestDriver.
class UIGalleryTest : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    ScreenOptions quick;
    quick.renderOnDemand = true;  // draws only for the tests that read pixels
    // Opens the screen a second time, replacing the options UiFixture chose.
    OpenScreen(quick);
    AssetLoader::SetRoot(IQ_ASSETS_DIR);
    InstallAssetResolvers();
    Templates::ClearCache();
    ASSERT_TRUE(Theme::Load());
  }
  void TearDown() override {
    // The scene is taken down first, while the theme, assets and sprite resolver it was built with
    // are still in place.
    UiFixture::TearDown();
    Templates::ClearCache();
    Theme::Clear();
    AssetLoader::ResetForTests();
    SpriteLoader::SetResolver(nullptr);
  }
  // Two frames run before it returns, so layout and the opening effects are under way. The result
  // is null if the template did not build; callers that ignore it find out from their first
  // lookup.
  GameObject* Open() {
    GameObject* g = Templates::Instantiate("UI/Gallery");
    Frames(2);
    return g;
  }
  static GameObject* Node(const std::string& name) { return TestDriver::Find("*/" + name); }
  static int CoinsShown() {
    std::string digits = TextOf("Amount");
    std::erase(digits, ',');
    return std::stoi(digits);
  }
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
  // Every captured line is a failure of its own, whatever its level, so one run lists all
  // complaints.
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

TEST_F(UIGalleryTest, OpeningItTwiceGivesOneGalleryAndAGoneOneOpensAgain) {
  UIDriver::Install();
  // Held weakly so that the test can see the object go: once it is destroyed and a frame has run,
  // Get gives null.
  Weak<GameObject> first = UIDriver::Open("UI/Gallery");
  ASSERT_NE(first.Get(), nullptr);
  auto script = TestScript::Parse("open UI/Gallery\nframes 1\n", "s");
  ASSERT_TRUE(script);
  ASSERT_TRUE(TestScript::Run(*script, "s"));
  EXPECT_EQ(UIDriver::Open("UI/Gallery"), first.Get()) << "the script's open found the one already shown";
  ASSERT_TRUE(TestDriver::Tap("*/OptionC")) << "one gallery: nothing covers its toggles";

  GameObject::Destroy(first.Get());
  Frames(1);
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_NE(UIDriver::Open("UI/Gallery"), nullptr);

  Log::Capture quiet;
  auto missing = TestScript::Parse("open UI/NoSuchScreen\n", "s");
  ASSERT_TRUE(missing);
  auto r = TestScript::Run(*missing, "s");
  ASSERT_FALSE(r);
  // The message starts with the script's name, "s" here, and the number of the failing line.
  EXPECT_THAT(r.error(), HasSubstr("s:1:"));
  EXPECT_THAT(r.error(), HasSubstr("'UI/NoSuchScreen' did not build"));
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
  // The gallery starts at 3 and the first tap made it 4; six more reach 10, and the tap after that
  // wraps to 0.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(TestDriver::Tap("*/AdvanceButton"));
  EXPECT_EQ(TextOf("ProgressLabel"), "10/10");
  ASSERT_TRUE(TestDriver::Tap("*/AdvanceButton"));
  EXPECT_EQ(TextOf("ProgressLabel"), "0/10") << "full wraps to empty";
  // The tap itself succeeds, since the touch reaches the button; what must not happen is a
  // reaction to it.
  ASSERT_TRUE(TestDriver::Tap("*/DoneButton"));  // not interactable: no effect anywhere
  EXPECT_EQ(TextOf("ProgressLabel"), "0/10");

  EXPECT_EQ(TextOf("EchoLabel"), "你写下：……");
  ASSERT_TRUE(TestDriver::Type("*/NameInput", "守株待兔"));
  EXPECT_EQ(TextOf("EchoLabel"), "你写下：守株待兔");
}

TEST_F(UIGalleryTest, TheListScrollsUnderADrag) {
  Open();
  auto* scroll = Node("LevelList")->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "starts at the top";
  ASSERT_TRUE(TestDriver::Drag("*/LevelList", 0, 200));
  // Gives the list time to settle after the finger is lifted, so the position read next is a
  // resting one. It runs from 1 at the top to 0 at the bottom.
  TestDriver::Wait(2);
  const float after = scroll->VerticalNormalizedPosition();
  EXPECT_LT(after, 0.9f);
  EXPECT_GE(after, 0);
}

TEST_F(UIGalleryTest, TheCelebrationPlaysOnceOnOpenAndAgainOnTheStartButton) {
  Open();
  auto* sparks = Node("Sparks")->GetComponent<ParticleSystem>();
  auto* pulse = Node("StartButton")->GetComponent<Animation>();
  EXPECT_GT(sparks->ParticleCount(), 0u);
  EXPECT_TRUE(pulse->IsPlaying("Pulse"));
  // Long enough for both the burst and the pulse to run out, so whatever plays after the tap below
  // was started by that tap.
  TestDriver::Wait(4);
  EXPECT_FALSE(sparks->IsAlive()) << "the last spark is gone";
  EXPECT_FALSE(pulse->IsPlaying());
  EXPECT_FLOAT_EQ(Node("StartButton")->Rect().LocalScale().x, 1) << "the pulse ends at rest size";

  ASSERT_TRUE(TestDriver::Tap("*/StartButton"));
  EXPECT_TRUE(sparks->IsPlaying());
  EXPECT_GT(sparks->ParticleCount(), 0u);
  EXPECT_TRUE(pulse->IsPlaying("Pulse"));
}

TEST_F(UIGalleryTest, TheRewardButtonPopsAndTheCounterCountsUpWithoutJumpingBack) {
  Open();
  GameObject* button = Node("RewardButton");
  EXPECT_EQ(TextOf("Amount"), "12,580");
  ASSERT_TRUE(TestDriver::Tap("*/RewardButton"));
  TestDriver::Frames(2);
  EXPECT_GT(button->Rect().LocalScale().x, 1.01f) << "popping out";
  const int midway = CoinsShown();
  EXPECT_GT(midway, 12580);
  // One tap is worth 100, so halfway through, the label lies strictly between 12580 and 12680.
  EXPECT_LT(midway, 12680);
  // A second tap while counting goes on from what is shown.
  ASSERT_TRUE(TestDriver::Tap("*/RewardButton"));
  EXPECT_GE(CoinsShown(), midway);
  TestDriver::Wait(1);
  // Both rewards arrive in full: 12580 + 100 + 100. The second tap continues from the number on
  // show but must not lose what the first still had to count.
  EXPECT_EQ(TextOf("Amount"), "12,780");
  EXPECT_FLOAT_EQ(button->Rect().LocalScale().x, 1) << "back to its size";
}

// Pixels on a 3-pixel grid of the surface as it stands, drawn or not.
std::vector<Rgba> SurfaceSample() {
  std::vector<Rgba> out;
  const Vec2 size = Screen::Fit().pixelSize;
  // On the 360 by 640 surface used below this takes 120 columns and 214 rows, 25,680 pixels. A
  // difference that falls between the grid points goes unseen.
  for (int y = 0; y < size.y; y += 3)
    for (int x = 0; x < size.x; x += 3) out.push_back(ToRgba(Screen::ReadPixel(x, y)));
  return out;
}

// What the screen shows equals a fresh drawing of the scene as it is now.
void ExpectCurrentPicture(const char* when) {
  // Has to be read before RenderNow, which draws over the picture being judged. Both samples cover
  // the same surface, so they have equal length and can be compared by index.
  const std::vector<Rgba> shown = SurfaceSample();
  Screen::RenderNow();
  const std::vector<Rgba> fresh = SurfaceSample();
  size_t differ = 0;
  for (size_t i = 0; i < shown.size(); ++i) differ += !(shown[i] == fresh[i]);
  EXPECT_EQ(differ, 0u) << when << ": the screen shows a stale picture";
}

TEST_F(UIGalleryTest, ALeftAloneGalleryIsNotDrawnAndWhatShowsIsAlwaysCurrent) {
  // Every frame draws unless it would show the same; half the pixels each way keeps this quick.
  ScreenOptions small;
  small.width = 360;
  small.height = 640;
  OpenScreen(small);
  Open();
  // Tells how many of the next n frames were skipped, from the difference of a running counter; a
  // result of n means that nothing was drawn.
  auto restingFrames = [](int n) {
    const uint64_t before = Screen::FrameCounts().skipped;
    TestDriver::Frames(n);
    return Screen::FrameCounts().skipped - before;
  };
  // Runs frames until ten in a row are skipped; false when that never comes.
  auto settle = [&] {
    // Tries up to 20 batches of ten frames. One drawn frame spoils its batch, and the count starts
    // again with the next.
    for (int i = 0; i < 200; i += 10)
      if (restingFrames(10) == 10) return true;
    return false;
  };
  ASSERT_TRUE(settle()) << "the opening pulse and burst end";
  EXPECT_EQ(restingFrames(20), 20u) << "nothing moves: nothing is drawn";
  ExpectCurrentPicture("at rest");

  struct Step {
    const char* name;
    std::function<void()> act;
  };
  // An ASSERT inside these lambdas leaves the lambda and not the test, so after a failed step the
  // checks in the loop still run.
  const Step steps[] = {
      {"toggle", [] { ASSERT_TRUE(TestDriver::Tap("*/OptionC")); }},
      {"progress", [] { ASSERT_TRUE(TestDriver::Tap("*/AdvanceButton")); }},
      {"typed", [] { ASSERT_TRUE(TestDriver::Type("*/NameInput", "亡羊补牢")); }},
      {"scrolled", [] { ASSERT_TRUE(TestDriver::Drag("*/LevelList", 0, 300)); }},
      {"celebrated", [] { ASSERT_TRUE(TestDriver::Tap("*/StartButton")); }},
      {"rewarded", [] { ASSERT_TRUE(TestDriver::Tap("*/RewardButton")); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Read before the step acts, because the driver runs frames of its own during a tap, a drag or
    // typing.
    const uint64_t drawn = Screen::FrameCounts().drawn;
    step.act();
    EXPECT_GT(Screen::FrameCounts().drawn, drawn) << "a visible change draws";
    ASSERT_TRUE(settle()) << "back at rest";
    ExpectCurrentPicture(step.name);
  }
  ASSERT_TRUE(TestDriver::Tap("*/DoneButton"));
  EXPECT_EQ(restingFrames(20), 20u) << "a button that takes no tap changes nothing";

  // A focused field blinks its caret: it draws at each turn and rests in between.
  Node("NameInput")->GetComponent<InputField>()->ActivateInputField();
  const uint64_t drawn = Screen::FrameCounts().drawn;
  TestDriver::Frames(40);
  ExpectCurrentPicture("caret blinking");
  // Over 40 frames the blinking caret may cost a few draws but not one per frame; the lower bound
  // shows that it does blink.
  EXPECT_LE(Screen::FrameCounts().drawn - drawn, 4u);
  EXPECT_GE(Screen::FrameCounts().drawn - drawn, 1u);
}

TEST(UIGalleryCoins, FormatsWithACommaEveryThreeDigits) {
  // 999 and 1000 lie on either side of the first comma, and the minus sign does not count as a
  // digit: -4500 gives "-4,500".
  const std::pair<int, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {12580, "12,580"}, {1234567, "1,234,567"}, {-4500, "-4,500"}};
  for (auto [coins, text] : cases) EXPECT_EQ(UIGallery::FormatCoins(coins), text) << coins;
}

TEST_F(UIGalleryTest, AGalleryWithoutItsPartsNamesWhatIsMissing) {
  GameObject* bare = GameObject::Create("Bare", MakeCanvas("Canvas"));
  Log::Capture capture;
  // Adding the component is enough for it to look for its parts: the errors are counted without
  // running a frame, so the capture has to be in place already.
  bare->AddComponent<UIGallery>();
  EXPECT_EQ(capture.Count(LogLevel::Error), 14u)
      << "four labels, the fill, the pulse, the sparks, three buttons, three toggles, the field";
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no Image 'ProgressFill'"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no Toggle 'OptionB'"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no InputField 'NameInput'"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no Animation 'StartButton'"));
}

}  // namespace
}  // namespace iqtest

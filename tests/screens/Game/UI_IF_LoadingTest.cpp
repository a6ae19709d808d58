/*
 * Checks the loading screen's two faces, the progress bar and the login group, and its changing
 * hints. ShowSlider switches between the faces; its last argument is the login button's label,
 * which also decides how the agreement row behaves. The fixture boots the forms and opens the
 * screen, and the tests work on that one form through its methods and nodes.
 */
#include "screens/Game/UI_IF_Loading.h"

#include <gtest/gtest.h>

#include "SUIFW/FormsFixture.h"
#include "SUIFW/UI_HintMessage.h"
#include "platform/driver/TestDriver.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "SUIFW/EventTriggerListener.h"

using SUIFW::Diplomats::Game::UI_IF_Loading;

namespace {

class UI_IF_LoadingTest : public formstest::FormsFixture {
protected:
  void SetUp() override {
    FormsFixture::SetUp();
    Boot();
    Show("Loading");
    Frames(2);
    loading = dynamic_cast<UI_IF_Loading*>(Form("Loading"));
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the pointer
    // unchecked.
    ASSERT_NE(loading, nullptr);
  }
  static bool Active(const std::string& path) { return platform::TestDriver::Find(path) != nullptr; }

  UI_IF_Loading* loading = nullptr;
};

TEST_F(UI_IF_LoadingTest, TheBarAndTheLoginGroupTakeTurnsAndTheWeChatLoginTicksTheAgreement) {
  EXPECT_TRUE(Active("Loading/Slider"));
  EXPECT_FALSE(Active("Loading/WeChatLogin"));
  EXPECT_TRUE(Active("Loading/Pelvane")) << "the build profile's own title";
  EXPECT_FALSE(Active("Loading/Faldine"));

  loading->ShowSlider(false, true, "登陆");
  EXPECT_FALSE(Active("Loading/Slider"));
  EXPECT_TRUE(Active("Loading/WeChatLogin/Agreement"));
  EXPECT_EQ(platform::TestDriver::Find("Loading/WeChatLogin/LoginBtn/Text")->GetComponent<platform::Text>()->GetText(), "登陆");

  // The agreement is unticked first, so that the tick seen below can only come from ShowSlider.
  platform::TestDriver::Find("Loading/WeChatLogin/Agreement/AgreeToggle")->GetComponent<platform::Toggle>()->SetIsOn(false);
  EXPECT_FALSE(loading->IsAgreeToggle());
  loading->ShowSlider(false, true, "微信登录");
  EXPECT_TRUE(loading->IsAgreeToggle()) << "the WeChat login ticks the agreement";
  EXPECT_FALSE(Active("Loading/WeChatLogin/Agreement")) << "and hides its row";

  loading->ShowSlider(true);
  EXPECT_TRUE(Active("Loading/Slider"));
  EXPECT_FALSE(Active("Loading/WeChatLogin"));
}

TEST_F(UI_IF_LoadingTest, TheLoginButtonWithoutTheAgreementOnlyAsksForIt) {
  loading->ShowSlider(false, true, "登陆");
  platform::TestDriver::Find("Loading/WeChatLogin/Agreement/AgreeToggle")->GetComponent<platform::Toggle>()->SetIsOn(false);
  platform::GameObject* button = platform::TestDriver::Find("Loading/WeChatLogin/LoginBtn");
  ASSERT_NE(button, nullptr);
  // Fires the button's click handler directly, without a simulated touch.
  SUIFW::EventTriggerListener::Get(button)->onClick.Invoke(button);
  SUIFW::UI_HintMessage* hints = SUIFW::UI_HintMessage::Current();
  ASSERT_NE(hints, nullptr);
  // The whole queue is compared, so the request to agree must be the only toast.
  EXPECT_EQ(std::vector<std::string>(hints->Queue().begin(), hints->Queue().end()),
            std::vector<std::string>{UI_IF_Loading::kLoginHint});
}

TEST_F(UI_IF_LoadingTest, TheHintsChangeEveryFewSeconds) {
  const std::string first = loading->TipsText();
  EXPECT_FALSE(first.empty());
  // The interval is turned into frames at 40 per second; two more frames carry it past the change.
  Frames(static_cast<int>(UI_IF_Loading::kHintSeconds * 40) + 2);
  EXPECT_NE(loading->TipsText(), first);
}

}  // namespace

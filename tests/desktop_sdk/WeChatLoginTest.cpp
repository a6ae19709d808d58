/*
 * Sends the SDK's "login" call and reads the answer as a message to the GL_SDK object. In manual
 * mode the call opens a sheet and the answer waits for a tap; in the allow and deny modes it comes
 * without a sheet. A success carries a code, which the tests verify with the SDK's own key file at
 * the fixture's fixed time. Frames must run between the call or tap and the reading of the inbox.
 */
#include <gmock/gmock.h>

#include "SdkFixture.h"
#include "desktop_sdk/WeChatAuthOverlay.h"
#include "protocol/WeChatCode.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace sdktest {
namespace {

class WeChatLoginTest : public SdkFixture {
protected:
  // The claims of a code as the server would check them, with the key file the SDK uses.
  platform::Result<protocol::WeChatCodeClaims> Verify(const std::string& code) {
    // Needs an SDK started with a readable key file, since value() is taken unchecked. The clock
    // counts milliseconds and the claims seconds: 1717200000123 / 1000 gives 1717200000.
    return protocol::VerifyWeChatCode(protocol::WrapKeys::LoadFile(sdk->KeyFile()).value(), code, nowMs / 1000);
  }
};

TEST_F(WeChatLoginTest, AllowingTheSheetAnswersWithACodeTheServerCanVerify) {
  desktop_sdk::SdkSettings s = Manual();
  s.nickname = "小明";
  s.headImage = "https://example.org/head.png";
  Start(s);
  Call("login", {"wechat"});
  Frames(1);
  EXPECT_TRUE(inbox.empty());  // the player has not answered yet
  ASSERT_NE(sdk->LoginSheet(), nullptr);
  EXPECT_TRUE(platform::TestDriver::ExpectText("*/SdkWeChatNickname", "小明"));
  // The initial is the nickname's first character, not its first byte: in UTF-8 it takes three
  // bytes.
  EXPECT_TRUE(platform::TestDriver::ExpectText("*/SdkWeChatInitial", "小"));
  EXPECT_TRUE(platform::TestDriver::ExpectText("*/SdkWeChatTitle", "成语小秀才 申请使用"));

  ASSERT_TRUE(platform::TestDriver::Tap("*/SdkWeChatAllow"));
  Frames(1);
  std::vector<Message> got = Take();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "onWeChatLoginSuccess");
  platform::Result<protocol::WeChatCodeClaims> claims = Verify(got[0].text);
  ASSERT_TRUE(claims) << claims.error();
  EXPECT_EQ(claims->deviceId, sdk->Device().DeviceId());
  EXPECT_EQ(claims->profile.nickname, "小明");
  EXPECT_EQ(claims->profile.headImage, "https://example.org/head.png");
  EXPECT_EQ(claims->issuedAt, nowMs / 1000);
  EXPECT_EQ(sdk->LoginSheet(), nullptr);
  EXPECT_EQ(platform::TestDriver::Find("*/SdkWeChatAuth"), nullptr);
}

TEST_F(WeChatLoginTest, TheOpenIdStaysTheSameForTheDeviceFromLoginToLogin) {
  Start(Instant());
  Call("login", {"wechat"});
  // Both calls come before any frame, so this also shows that a second answer does not replace the
  // first.
  Call("login", {"wechat"});
  Frames(1);
  std::vector<Message> got = Take();
  ASSERT_EQ(got.size(), 2u);
  auto first = Verify(got[0].text), second = Verify(got[1].text);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->profile.openId, second->profile.openId);
  EXPECT_NE(first->nonce, second->nonce);
}

TEST_F(WeChatLoginTest, DenyingTheSheetAnswersWithAFailure) {
  Start(Manual());
  Call("login", {"wechat"});
  Frames(1);
  ASSERT_TRUE(platform::TestDriver::Tap("*/SdkWeChatDeny"));
  Frames(1);
  std::vector<Message> got = Take();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "onWeChatLoginFail");
  EXPECT_THAT(got[0].text, HasSubstr("\"errCode\":-4"));
  EXPECT_EQ(sdk->LoginSheet(), nullptr);
}

TEST_F(WeChatLoginTest, TheLoginModesAnswerWithoutASheet) {
  struct Case {
    const char* mode;
    const char* callback;
  };
  // The inbox outlives each restart of the SDK; TakeNames empties it, so the second pass sees only
  // its own answer.
  for (Case c : {Case{"allow", "onWeChatLoginSuccess"}, Case{"deny", "onWeChatLoginFail"}}) {
    desktop_sdk::SdkSettings s = Instant();
    s.loginMode = c.mode;
    Start(s);
    Call("login", {"wechat"});
    EXPECT_EQ(sdk->LoginSheet(), nullptr) << c.mode;
    Frames(1);
    EXPECT_THAT(TakeNames(), ElementsAre(c.callback)) << c.mode;
  }
}

TEST_F(WeChatLoginTest, ASecondLoginWhileTheSheetAsksKeepsOneSheetAndOneAnswer) {
  Start(Manual());
  Call("login", {"wechat"});
  desktop_sdk::WeChatAuthOverlay* sheet = sdk->LoginSheet();
  Call("login", {"wechat"});
  EXPECT_EQ(sdk->LoginSheet(), sheet);
  Frames(1);
  ASSERT_TRUE(platform::TestDriver::Tap("*/SdkWeChatAllow"));
  // A frame more than the answer needs, so that a second answer arriving late would be seen.
  Frames(2);
  EXPECT_THAT(TakeNames(), ElementsAre("onWeChatLoginSuccess"));
}

TEST_F(WeChatLoginTest, OtherLoginTypesAndAMissingKeyFail) {
  Start(Instant());
  Call("login", {"qq"});
  Frames(1);
  EXPECT_THAT(TakeNames(), ElementsAre("onWeChatLoginFail"));

  desktop_sdk::SdkSettings s = Instant();
  s.keyFile = dir.File("nowhere/keys.json");
  Start(s);
  // Missing keys do not stop the SDK from starting. The failure comes at login, as a message, even
  // though the mode is "allow".
  EXPECT_FALSE(sdk->HasKeys());
  Call("login", {"wechat"});
  Frames(1);
  EXPECT_THAT(TakeNames(), ElementsAre("onWeChatLoginFail"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no WeChat code without keys"));
}

}  // namespace
}  // namespace sdktest

// The compliance forms as they ship: their templates, texts and what each button does.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "SUIFW/FormsFixture.h"
#include "SUIFW/TextLinkListener.h"
#include "SUIFW/UI_HintMessage.h"
#include "config/AppData.h"
#include "config/AppSetting.h"
#include "net/GL_PlayerData.h"
#include "platform/base/Log.h"
#include "platform/base/PrefsStore.h"
#include "platform/driver/TestDriver.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "save/GL_CoreData.h"
#include "save/GL_PlayerPrefs.h"
#include "save/GL_Time.h"
#include "screens/Agreement/CheckMessage.h"
#include "screens/Agreement/UI_IF_Agreement.h"
#include "screens/Agreement/UI_IF_Check.h"
#include "screens/Agreement/UI_IF_Notice.h"
#include "screens/Agreement/UI_IF_Setting.h"
#include "screens/Agreement/UI_IF_TipsPage.h"
#include "screens/Common/UI_IF_NewPlayerTips.h"
#include "support/ScratchDir.h"

using namespace SUIFW::Diplomats::Agreement;
using SUIFW::Diplomats::Common::UI_IF_NewPlayerTips;

namespace {

// Boots the forms against a scratch preference store and a fixed date. The date decides who is a
// minor: on 2024-06-01 someone born on 2006-06-02 is still 17.
class ComplianceFormsTest : public formstest::FormsFixture {
protected:
  void SetUp() override {
    FormsFixture::SetUp();
    // The store, the clock and the settings are put in place before Boot, so that the boot already
    // runs with them.
    platform::PrefsStore::SetDefaultPath(_prefs.File("prefs.sqlite3"));
    GL_Time::SetClockOverride(DateTime(2024, 6, 1, 8, 0, 0));
    AppData::Init();  // the document paths, as the boot reads them
    AppSetting::isLog = true;
    Boot();
  }
  void TearDown() override {
    GL_Time::ClearClockOverride();
    AppSetting::ResetToDefaults();
    // The base teardown runs while the scratch store is still the default one, and only then is
    // the default reset. The folder itself goes with the fixture object, after TearDown.
    FormsFixture::TearDown();
    platform::PrefsStore::ResetDefault();
  }

  template <class T>
  static T* Shown(const std::string& name) {
    // The cast gives null both for a form that is absent and for one of another class. The
    // expectation below does not stop the test, so the pointer is returned even when it is null or
    // the form is hidden.
    auto* form = dynamic_cast<T*>(Form(name));
    EXPECT_TRUE(form && form->IsShow()) << name << " is not shown";
    return form;
  }
  static std::string TextOf(const std::string& path) {
    platform::GameObject* node = platform::TestDriver::Find(path);
    // A missing node or text component gives a message with the path, so a failed comparison names
    // the place instead of crashing.
    const platform::Text* text = node ? node->GetComponent<platform::Text>() : nullptr;
    return text ? text->GetText() : "(no text at " + path + ")";
  }
  // A null from Find counts as inactive, so a path that names no node also gives false.
  static bool Active(const std::string& path) { return platform::TestDriver::Find(path) != nullptr; }
  static std::vector<std::string> Toasts() {
    SUIFW::UI_HintMessage* hints = SUIFW::UI_HintMessage::Current();
    // With no hint form open the result is an empty list. Otherwise the queue is copied, so later
    // toasts do not change it.
    return hints ? std::vector<std::string>(hints->Queue().begin(), hints->Queue().end()) : std::vector<std::string>{};
  }

  ScratchDir _prefs;
};

// [SECTION] Check

TEST_F(ComplianceFormsTest, TheRealNameCheckShowsThePageOfEachInputAndMarksOnlyAMinor) {
  struct Case {
    const char* what;
    const char* name;
    const char* id;
    const char* page;
    std::string reason;
    bool minor;
  };
  // Each failing row breaks one thing only. 440301200002311234 has the right check digit for its
  // first 17 digits (weighted sum 162, remainder 8, digit 4), so 31 February is its only fault.
  // The row with one name character carries the adult's valid number, so the name alone is
  // refused.
  const Case cases[] = {
      {"an adult", "张三", "440301200001311232", "Finish_Frame", "", false},
      {"a minor", "李四", "110101200606021230", "Nonage_Frame", "", true},
      {"a one-character name", "王", "440301200001311232", "Fail_Frame", UI_IF_Check::kIncomplete, false},
      {"a short number", "张三", "4403012000013112", "Fail_Frame", UI_IF_Check::kIncomplete, false},
      {"letters", "张三", "44030120000131123a", "Fail_Frame", UI_IF_Check::kBadFormat, false},
      {"a wrong check digit", "张三", "440301200001311233", "Fail_Frame", "身份证号码有误（非法证号），请核对后重新填写", false},
      {"an impossible date", "张三", "440301200002311234", "Fail_Frame", "身份证号码有误（非法生日），请核对后重新填写", false},
  };
  platform::Log::Capture quiet;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The minor's case leaves its mark in the core data, and the cases after it expect none, so
    // each case starts from cleared data.
    GL_CoreData::instance().ClearData_Character();
    int finished = 0;
    CheckMessage message;
    // The action holds a reference to this pass's counter, so the form must close and run it
    // before the pass ends.
    message._action = [&finished] { ++finished; };
    Show("Check", message);
    // Twelve frames are 0.3 seconds at 40 frames per second, time for the form to open.
    Frames(12);
    auto* check = Shown<UI_IF_Check>("Check");
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(Active("Check/Check_Frame/CheckIn"));
    platform::TestDriver::Find("Check/Check_Frame/Input_Name")->GetComponent<platform::InputField>()->SetText(c.name);
    platform::TestDriver::Find("Check/Check_Frame/Input_ID")->GetComponent<platform::InputField>()->SetText(c.id);
    check->CheckPlayer();
    EXPECT_TRUE(Active(std::string("Check/") + c.page));
    EXPECT_FALSE(Active("Check/Check_Frame"));
    // The two accepted cases leave the reason empty and skip this check.
    if (!c.reason.empty()) {
      EXPECT_EQ(TextOf("Check/Fail_Frame/FailReason"), c.reason);
    }
    EXPECT_EQ(GL_CoreData::instance().Nonage(), c.minor);
    EXPECT_EQ(GL_CoreData::instance().Anti(), c.minor);
    // The typed ID number must not turn up in a log line. The capture spans the whole loop, so
    // lines from earlier cases are searched as well.
    for (const platform::LogLine& line : quiet.Lines()) EXPECT_EQ(line.text.find(c.id), std::string::npos) << line.text;
    Close("Check");
    // The action is expected only after these frames, and for refused inputs just as for accepted
    // ones.
    Frames(12);
    EXPECT_EQ(finished, 1) << "the completion runs once the form has closed";
  }
}

// [SECTION] TipsPage

TEST_F(ComplianceFormsTest, ThePlayTimeNoticeSaysHowLongAndItsButtonClosesOrEndsTheGame) {
  // The first value is the number of minutes. Without a second value the form says that play is
  // over for today and its button ends the game.
  Show("TipsPage", std::vector<std::any>{90});
  Frames(12);
  EXPECT_EQ(TextOf("TipsPage/Panel/Description"),
            "[防沉迷系统]您今日的游戏时间已经超过90分钟，根据防沉迷系统规则，您今日将无法登录游戏，请合理安排游戏时间。");
  EXPECT_EQ(TextOf("TipsPage/Panel/Btn/Text"), "退出游戏");
  Close("TipsPage");
  Frames(12);

  // With true as the second value the same form is only a reminder, and its button just dismisses
  // it.
  Show("TipsPage", std::vector<std::any>{35, true});
  Frames(12);
  EXPECT_EQ(TextOf("TipsPage/Panel/Description"), "[防沉迷系统]您今日的游戏时间已经登录35分钟，请合理安排游戏时间，劳逸结合。");
  EXPECT_EQ(TextOf("TipsPage/Panel/Btn/Text"), "知道了");
}

// [SECTION] Notice and Agreement

TEST_F(ComplianceFormsTest, TheNoticeNamesTheGameAndItsLinksOpenTheirDocuments) {
  Show("Notice");
  Frames(12);
  ASSERT_NE(Shown<UI_IF_Notice>("Notice"), nullptr);
  platform::GameObject* text = platform::TestDriver::Find("Notice/Panel/Body/Content/NoticeText");
  ASSERT_NE(text, nullptr);
  const std::string shown = text->GetComponent<platform::Text>()->GetText();
  EXPECT_NE(shown.find("欢迎来到成语答题"), std::string::npos) << "{0} is the product name";
  EXPECT_EQ(shown.find("{0}"), std::string::npos);
  auto* links = text->GetComponent<SUIFW::TextLinkListener>();
  ASSERT_NE(links, nullptr);
  // A round trip: the point found for a link's text must lead back to the same link.
  for (const char* link : {UI_IF_Notice::kUserLink, UI_IF_Notice::kPrivacyLink}) {
    std::optional<platform::Vec2> at = links->PointOf(link);
    ASSERT_TRUE(at) << link;
    EXPECT_EQ(links->LinkAt(*at), link);
  }
  EXPECT_FALSE(links->LinkAt({0, 0})) << "a tap beside the links";

  // The capture starts just before the link is followed, so the line found at the end comes from
  // this step.
  platform::Log::Capture quiet;
  Shown<UI_IF_Notice>("Notice")->OnLink(UI_IF_Notice::kPrivacyLink);
  Frames(20);
  auto* agreement = Shown<UI_IF_Agreement>("Agreement");
  ASSERT_NE(agreement, nullptr);
  EXPECT_EQ(agreement->Shown(), EAgreement::Privacy);
  EXPECT_TRUE(quiet.Contains("~~~Notice link: <隐私协议>"));
}

TEST_F(ComplianceFormsTest, EachDocumentShowsItsTitleAndItsWholeTextFilledIn) {
  platform::Log::Capture quiet;
  for (EAgreement kind : {EAgreement::User, EAgreement::Privacy, EAgreement::WithdrawRule}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // The form picks its document by calling the provider, and a parameter of another type is not
    // taken as one. A bare lambda has a type of its own, so it is wrapped in std::function first.
    std::function<EAgreement()> provider = [kind] { return kind; };
    Show("Agreement", provider);
    Frames(20);
    auto* form = Shown<UI_IF_Agreement>("Agreement");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TextOf("Agreement/Page/TitleBar/TxtTitle"), UI_IF_Agreement::Title(kind, "成语答题"));
    const std::vector<std::string> paragraphs = form->Paragraphs();
    // This also guards front() below, which needs at least one paragraph.
    ASSERT_GT(paragraphs.size(), 5u);
    EXPECT_NE(paragraphs.front(), UI_IF_Agreement::Title(kind, "成语答题")) << "the title is in the bar, not twice";
    bool contact = false;
    for (const std::string& p : paragraphs) {
      EXPECT_EQ(p.find("{0}"), std::string::npos) << p;
      EXPECT_EQ(p.find("{1}"), std::string::npos) << p;
      // Once found, the contact address stays found; it may stand in whichever paragraph the
      // document puts it.
      contact = contact || p.find("service@example.com") != std::string::npos;
    }
    EXPECT_TRUE(contact) << "every document says how to reach us";
    Close("Agreement");
    Frames(12);
  }
  Show("Agreement", std::string("not a provider"));
  Frames(20);
  EXPECT_EQ(Shown<UI_IF_Agreement>("Agreement")->Shown(), EAgreement::User) << "anything else shows the user agreement";
}

// [SECTION] Setting

TEST_F(ComplianceFormsTest, TheSettingsShowTheGuestOrTheWeChatProfileAndSwitchBothSounds) {
  Show("Setting");
  Frames(12);
  ASSERT_NE(Shown<UI_IF_Setting>("Setting"), nullptr);
  EXPECT_EQ(TextOf("Setting/Panel/Profile/UserName"), "游客");
  EXPECT_EQ(TextOf("Setting/Panel/Profile/UserID"), "11962344");
  EXPECT_EQ(TextOf("Setting/Panel/BtnLogOut/LogInText"), "登录微信");
  EXPECT_NE(TextOf("Setting/Panel/Description").find("欢迎使用成语小秀才APP"), std::string::npos);
  EXPECT_EQ(TextOf("Setting/Panel/Version/VersionText"), "当前版本1.0.1");

  // The profile is written straight into the archive, so the open form shows it only after
  // RefreshProfile. The first field is the displayed name and the third the displayed ID.
  GL_CoreData::instance().ArchivedData()._weChatInfo = SWeChatArchiveInfo{"小李", "", "10000007", ""};
  Shown<UI_IF_Setting>("Setting")->RefreshProfile();
  EXPECT_EQ(TextOf("Setting/Panel/Profile/UserName"), "小李");
  EXPECT_EQ(TextOf("Setting/Panel/Profile/UserID"), "10000007");
  EXPECT_EQ(TextOf("Setting/Panel/BtnLogOut/LogInText"), "退出游戏");

  platform::Toggle* audio = platform::TestDriver::Find("Setting/Panel/Sound/AudioControl")->GetComponent<platform::Toggle>();
  // The toggle has to start on, so that switching it off is a real change.
  ASSERT_TRUE(audio->IsOn());
  // This one toggle drives both the sound effects and the background music.
  audio->SetIsOn(false);
  EXPECT_FALSE(GL_CoreData::instance().AudioOn());
  EXPECT_FALSE(GL_CoreData::instance().BGMAudioOn());
}

// [SECTION] NewPlayerTips

TEST_F(ComplianceFormsTest, TheNewPlayerBonusIsGrantedOnceWhenTheFormCloses) {
  Net_CB_SystemConfig config;
  // The coupon value of the system configuration becomes the starting coin balance.
  config.coupon = 1000;
  GL_PlayerData::instance().CB_SystemConfig(config);
  Net_CB_GamecoreAccept reply;
  // Reward type 1 is coins. The form shows the amount divided by 100000, so 88000 reads as 0.88.
  reply.rewards = std::vector<Rewards>{{1, 88000}};
  Show("NewPlayerTips", std::vector<std::any>{reply, false});
  Frames(12);
  EXPECT_EQ(TextOf("NewPlayerTips/Panel/Card/Description"), UI_IF_NewPlayerTips::Describe(88000));
  EXPECT_NE(UI_IF_NewPlayerTips::Describe(88000).find(">0.88<"), std::string::npos);
  EXPECT_EQ(GL_PlayerData::instance().Coin(), 1000) << "nothing before it closes";
  Close("NewPlayerTips");
  Frames(12);
  // The bonus is added to the balance on closing: 1000 + 88000 = 89000.
  EXPECT_EQ(GL_PlayerData::instance().Coin(), 89000);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"恭喜！获得88000金币"});
  // No parameter is passed this time, so the reply of the first showing must not be kept and paid
  // again.
  Show("NewPlayerTips");
  Frames(12);
  Close("NewPlayerTips");
  Frames(12);
  EXPECT_EQ(GL_PlayerData::instance().Coin(), 89000) << "shown again without a reply: nothing more";
}

}  // namespace

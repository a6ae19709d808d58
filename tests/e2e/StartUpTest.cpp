// The start-up as a player meets it, end to end: the loading screen, the privacy notice, the
// logins, the real-name check, the media prefetch and the main state, against the embedded
// server; and what becomes of it when the server is away, forgets the player or blocks them.

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "SUIFW/SysDefine.h"
#include "SUIFW/UIManager.h"
#include "SUIFW/UI_Diplomats.h"
#include "SUIFW/UI_HintMessage.h"
#include "core/GL_SceneSwitch.h"
#include "e2e/GameChainFixture.h"
#include "media/GL_VersionManager.h"
#include "platform/driver/TestDriver.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "protocol/records/Net_CB_Reward.h"
#include "protocol/records/Net_Rq_Upgrad.h"
#include "save/GL_PlayerPrefs.h"
#include "screens/Agreement/UI_IF_Check.h"
#include "screens/Agreement/UI_IF_Notice.h"
#include "screens/Game/UI_IF_Loading.h"
#include "support/LoopbackServer.h"


namespace e2etest {
namespace {

using SUIFW::SysDefine;
using Status = GL_SceneSwitch::EStatus;

// Base of the fixtures below, which differ mainly in the StartOptions they return from Start().
// The static helpers look the flow and the forms up again on each call, so a test keeps no pointer
// to a form across frames in which it may be closed or loaded.
class StartUpTest : public GameChainFixture {
protected:
  static GL_SceneSwitch& Flow() { return *GL_Game::instance().SceneSwitch(); }
  static SUIFW::UIManager& Forms() { return SUIFW::UIManager::GetInstance(); }
  static bool Shown(const char* form) { return Forms().IsShow(form); }
  // Runs frames until `done` holds and returns whether it did within the limit. Given a predicate
  // that never holds it simply lets that many frames pass, and the result is then ignored.
  static bool Until(const std::function<bool()>& done, int frames = kMaxFrames) {
    return iqtest::PumpFramesUntil(done, frames);
  }
  // Copies the queue, so the result stays valid while more frames run. It is empty when there is
  // no hint form, so check that before calling back().
  static std::vector<std::string> Hints() {
    SUIFW::UI_HintMessage* hints = SUIFW::UI_HintMessage::Current();
    return hints ? std::vector<std::string>(hints->Queue().begin(), hints->Queue().end()) : std::vector<std::string>{};
  }
  // Null while the notice has not been loaded. Wait for Shown() before using the result, as the
  // tests call through it unchecked.
  static SUIFW::Diplomats::Agreement::UI_IF_Notice* Notice() {
    return Forms().GetUI<SUIFW::Diplomats::Agreement::UI_IF_Notice>(SysDefine::UI_Path_Notice);
  }
  static SUIFW::Diplomats::Game::UI_IF_Loading* Loading() {
    return Forms().GetUI<SUIFW::Diplomats::Game::UI_IF_Loading>(SysDefine::UI_Path_Loading);
  }
  // For a missing node the returned text names the path, so a failed comparison shows what was not
  // found. A node that exists must carry a Text component, because that is not checked.
  static std::string TextAt(const std::string& path) {
    platform::GameObject* node = platform::TestDriver::Find(path);
    return node ? node->GetComponent<platform::Text>()->GetText() : "(nothing at " + path + ")";
  }
  // Sends a level settlement straight to the server without the quiz screen. The result is empty
  // when the server refuses it, as it does for a forgotten or blocked player.
  std::optional<Net_CB_Reward> SettleLevel() {
    Net_Rq_Upgrad request = MakeRequest<Net_Rq_Upgrad>();
    request.type = 3;
    return Ask<Net_CB_Reward>(Cmd::Upgrade, request);
  }
  // Counts the requests of one command.
  void CountSends(Cmd which, int& into) {
    // `into` is held by reference, so the counter must outlive the sends it counts. guestLogins is
    // counted here too, because EnterTypeTest reads it after installing this listener.
    Comm().SetSendListener([this, which, &into](Cmd cmd, const std::string&) {
      guestLogins += cmd == Cmd::LoginGuest;
      into += cmd == which;
    });
  }

  platform::Log::Capture log;
};

// A new player with the server's own rules: the notice, then the guest and WeChat logins.
class FirstStartTest : public StartUpTest {
protected:
  // Without an earlier agreement the flow stops at the notice, and with toMainState off the test
  // itself drives the game from there to the main state.
  StartOptions Start() const override { return {.agreedBefore = false, .shippedRules = true, .toMainState = false}; }
};

TEST_F(FirstStartTest, ANewPlayerAgreesLogsInAndReachesTheMainStateWithTheNextLevelsMedia) {
  ASSERT_TRUE(Until([] { return Shown(SysDefine::UI_Path_Notice); }));
  EXPECT_EQ(Flow().Status(), Status::GDPR);
  EXPECT_EQ(guestLogins, 0) << "nothing about the player is sent before the notice is answered";

  // Declined: nothing is stored, and the login button brings the notice back.
  Notice()->Answer(false);
  ASSERT_TRUE(Until([] { return TextAt("Loading/WeChatLogin/LoginBtn/Text") == "登陆"; }));
  EXPECT_FALSE(Shown(SysDefine::UI_Path_Notice));
  EXPECT_EQ(GL_PlayerPrefs::GetInt(EPrefsKey::IsAgreeGDPR), 0);
  // Forty more frames give a login that was wrongly started time to show up in the checks below.
  Until([] { return false; }, 40);
  EXPECT_EQ(guestLogins, 0);
  EXPECT_TRUE(UserSecret().empty());
  Flow().UI_OnClickWeChat();
  ASSERT_TRUE(Until([] { return Shown(SysDefine::UI_Path_Notice); }));

  // Agreed: the guest login, the start-up configurations, then the WeChat login the rules ask for.
  Notice()->Answer(true);
  ASSERT_TRUE(Until([] { return Flow().Status() == Status::LoginWeChat; }, 2000));
  EXPECT_EQ(GL_PlayerPrefs::GetInt(EPrefsKey::IsAgreeGDPR), 1);
  EXPECT_EQ(guestLogins, 1);
  EXPECT_FALSE(UserSecret().empty());
  // The secret is searched for in the stored CoreData text, which proves that the save record was
  // written and not just held in memory.
  EXPECT_NE(GL_PlayerPrefs::GetString(EPrefsKey::CoreData).find(UserSecret()), std::string::npos);
  EXPECT_EQ(TextAt("Loading/WeChatLogin/LoginBtn/Text"), "微信登录");

  Flow().UI_OnClickWeChat();
  // The whole queue is searched, since the success hint need not be the last one by the time a
  // frame is checked.
  ASSERT_TRUE(Until([] {
    std::vector<std::string> hints = Hints();
    return std::find(hints.begin(), hints.end(), "登陆成功") != hints.end();
  }));
  ASSERT_TRUE(Until([] { return GL_Game::instance().GameState() == EGameState::GameMain; }, 2000));
  EXPECT_TRUE(GL_PlayerData::instance().IsLoginWeChat());
  std::optional<iq_server::Account> account = ServerAccount();
  ASSERT_TRUE(account);
  EXPECT_FALSE(account->wechatId.empty());
  EXPECT_TRUE(GL_VersionManager::instance().IsDone());
  // IsDone() only reports the manager's own view, so each listed entry is also looked up on disk.
  for (const std::string& entry : GL_VersionManager::instance().ResList())
    EXPECT_TRUE(std::filesystem::exists(GL_VersionManager::LocalPath(entry))) << entry;
}

TEST_F(FirstStartTest, ADeniedWeChatSheetSaysSoAndTheButtonWorksAgain) {
  ASSERT_TRUE(Until([] { return Shown(SysDefine::UI_Path_Notice); }));
  Notice()->Answer(true);
  ASSERT_TRUE(Until([] { return Flow().Status() == Status::LoginWeChat; }, 2000));
  // The mode has to be set before the click, which is what starts the SDK's login.
  Sdk().SetLoginMode(desktop_sdk::LoginMode::Deny);
  Flow().UI_OnClickWeChat();
  ASSERT_TRUE(Until([] { return !Hints().empty() && Hints().back() == "登陆失败"; }));
  // The flow stays in the WeChat step after a refusal, and this lets the second click below log in
  // without a restart.
  EXPECT_EQ(Flow().Status(), Status::LoginWeChat);
  EXPECT_FALSE(GL_PlayerData::instance().IsLoginWeChat());
  EXPECT_TRUE(GL_CoreData::instance().ArchivedData()._weChatInfo->_name.empty()) << "no profile was stored";

  Sdk().SetLoginMode(desktop_sdk::LoginMode::Allow);
  Flow().UI_OnClickWeChat();
  ASSERT_TRUE(Until([] { return GL_Game::instance().GameState() == EGameState::GameMain; }, 2000));
  EXPECT_TRUE(GL_PlayerData::instance().IsLoginWeChat());
}

// [SECTION] What the switches change

class NoNoticeStartTest : public StartUpTest {
protected:
  StartOptions Start() const override { return {.agreedBefore = false, .isNotice = 2, .toMainState = false}; }
};

TEST_F(NoNoticeStartTest, ControlWithoutTheNoticeSkipsItAndKeepsItAsAgreed) {
  ASSERT_TRUE(StartUp());
  // A null form is a stronger check than Shown(), which would also be false for a notice that was
  // opened and closed again.
  EXPECT_FALSE(Forms().GetUI(SysDefine::UI_Path_Notice)) << "the notice was never loaded";
  EXPECT_EQ(GL_PlayerPrefs::GetInt(EPrefsKey::IsAgreeGDPR), 1);
}

class EnterTypeTest : public StartUpTest {
protected:
  StartOptions Start() const override { return {.toMainState = false}; }
};

TEST_F(EnterTypeTest, ThePureVersionAsksNoAppConfigurationAndEndsInItsOwnState) {
  int appConfigs = 0;
  // The listener and the enter type are both set before the test runs its first frame, so the flow
  // meets them when it gets to the configuration step.
  CountSends(Cmd::AppConfig, appConfigs);
  AppSetting::EnterType = EGameEnterType::PureVersion;
  ASSERT_TRUE(Until([] { return GL_Game::instance().GameState() == EGameState::PureVersion; }, 2000));
  EXPECT_EQ(appConfigs, 0);
  EXPECT_EQ(Flow().Status(), Status::None);
  EXPECT_EQ(Flow().UiProgress(), 100);
  EXPECT_EQ(guestLogins, 0) << "the offline quiz needs no account";
}

class PureServerTest : public StartUpTest {
protected:
  // With isClean at 1 the server asks for the pure version, which the local setting has to
  // outweigh.
  StartOptions Start() const override { return {.isClean = 1, .toMainState = false}; }
};

TEST_F(PureServerTest, TheOfficialSettingOverridesThePureVersionTheServerAsksFor) {
  AppSetting::EnterType = EGameEnterType::OfficialVersion;
  ASSERT_TRUE(StartUp());
  // Shows that the server's wish really arrived; without it the next check could pass with nothing
  // to override.
  EXPECT_EQ(GL_PlayerData::instance().AppConfig->isClean, 1);
  EXPECT_EQ(Flow().EnterType(), EGameEnterType::OfficialVersion);
}

// [SECTION] The server away, forgetting, blocking

class OfflineStartTest : public StartUpTest {
protected:
  StartOptions Start() const override { return {.serverAtBoot = false, .toMainState = false}; }
  void SetUp() override {
    _port = iqtest::UnusedLoopbackPort();
    StartUpTest::SetUp();
  }
  // One port serves both halves of the test: first nobody listens on it, then the server is
  // started there, so the client needs no new address.
  int _port = 0;
};

TEST_F(OfflineStartTest, WithoutAServerTheLoadingScreenSaysSoAndRetriesUntilOneAnswers) {
  int asked = 0;
  CountSends(Cmd::AppControl, asked);
  Comm().SetServerPort(_port);  // nobody listens there yet
  // Twelve seconds of the game's time: the first try, and one every 5 s.
  Until([] { return false; }, 480);
  // Tries at 0, 5 and 10 s fit into the 480 frames of 25 ms, which makes three.
  EXPECT_GE(asked, 3);
  EXPECT_EQ(GL_Game::instance().GameState(), EGameState::Loading);
  ASSERT_NE(Loading(), nullptr);
  EXPECT_EQ(Loading()->TipsText(), SUIFW::Diplomats::Game::UI_IF_Loading::kOfflineHint);

  ASSERT_TRUE(StartServer(_port));
  ASSERT_TRUE(StartUp()) << "the game goes on by itself once the server answers";
  EXPECT_NE(Loading()->TipsText(), SUIFW::Diplomats::Game::UI_IF_Loading::kOfflineHint);
  EXPECT_TRUE(LoggedIn());
}

class RunningGameTest : public StartUpTest {};

TEST_F(RunningGameTest, AServerThatForgetsThePlayerInPlayGetsANewGuestAndPlayGoesOn) {
  if (iqtest::WantsPostgres()) GTEST_SKIP() << "the server forgets here by losing its SQLite file";
  ASSERT_TRUE(SettleLevel());
  const std::string before = UserSecret();
  // Read before the stop, so that the new server comes up where the running game already sends its
  // requests.
  const int port = Comm().ServerPort();
  StopServer();
  // The server is stopped first, as it works on files in this directory. Removing them makes the
  // next server start without accounts, so the secret the game still holds matches nobody.
  std::filesystem::remove_all(std::filesystem::path(platform::Paths::PersistentDataPath()) / "server");
  ASSERT_TRUE(StartServer(port));

  EXPECT_FALSE(SettleLevel()) << "the forgotten player's level is refused (302)";
  // Lets the new guest login finish before its results are read.
  ASSERT_TRUE(Settle());
  // One login came from the start and one from the refusal; a game that kept logging in would
  // count more.
  EXPECT_EQ(guestLogins, 2) << "one new guest account";
  EXPECT_NE(UserSecret(), before);
  ASSERT_TRUE(ServerAccount());
  EXPECT_TRUE(SettleLevel()) << "and play goes on";
}

TEST_F(RunningGameTest, ABlockedPlayerReadsTheServersMessageAndTheGameEndsWhenItIsClosed) {
  std::optional<iq_server::Account> account = ServerAccount();
  ASSERT_TRUE(account);
  // Set directly in the store, so the game learns of it only from the reply to its next request.
  ASSERT_TRUE(Store().SetBanned(account->id, true));
  EXPECT_FALSE(SettleLevel());
  ASSERT_TRUE(Until([] { return Shown(SysDefine::UI_Path_Alert); }));
  EXPECT_FALSE(platform::Engine::Instance().QuitRequested()) << "not before the player has read why";
  EXPECT_FALSE(TextAt("Alert/Panel/Message").empty());
  // Closing the alert is what leads to the quit, so the checks above must come before it.
  SUIFW::UI_Diplomats::instance().CloseUI(SysDefine::UI_Path_Alert);
  ASSERT_TRUE(Until([] { return platform::Engine::Instance().QuitRequested(); }));
}

// [SECTION] The real-name check

class RealNameStartTest : public StartUpTest {
protected:
  StartOptions Start() const override { return {.realName = true, .toMainState = false}; }
  static SUIFW::Diplomats::Agreement::UI_IF_Check* Check() {
    return Forms().GetUI<SUIFW::Diplomats::Agreement::UI_IF_Check>(SysDefine::UI_Path_Check);
  }
  // Fills both fields and runs the check directly, without a tap on a button. The form must be
  // open, since the nodes are used unchecked.
  static void Enter(const std::string& name, const std::string& id) {
    platform::TestDriver::Find("Check/Check_Frame/Input_Name")->GetComponent<platform::InputField>()->SetText(name);
    platform::TestDriver::Find("Check/Check_Frame/Input_ID")->GetComponent<platform::InputField>()->SetText(id);
    Check()->CheckPlayer();
  }
};

TEST_F(RealNameStartTest, TheServerAsksForTheRealNameAndOnlyAGoodNumberLetsThePlayerIn) {
  ASSERT_TRUE(Until([] { return Shown(SysDefine::UI_Path_Check); }, 2000));
  EXPECT_EQ(guestLogins, 0) << "no account before the check";
  // The two numbers differ only in the last digit, the check digit. The weighted sum of the first
  // 17 digits is 153, and 153 mod 11 is 10, which calls for a 2; so the ending 3 fails and the
  // ending 2 passes.
  Enter("张三", "440301200001311233");
  EXPECT_EQ(Check()->Page(), SUIFW::Diplomats::Agreement::CheckState::Fail);
  EXPECT_EQ(GL_PlayerPrefs::GetInt(EPrefsKey::IsFCM), 0);
  // The form rests on its Fail page after a bad number and is put back to the entry page before
  // the next try.
  Check()->ShowPage(SUIFW::Diplomats::Agreement::CheckState::UnCheck);
  Enter("张三", "440301200001311232");
  EXPECT_EQ(Check()->Page(), SUIFW::Diplomats::Agreement::CheckState::Finish);
  // The birth date inside the number lies in the year 2000, so the player counts as an adult.
  EXPECT_FALSE(GL_CoreData::instance().Nonage());
  // Passing the check leaves the form open on its Finish page; it is closed here before the
  // start-up is awaited.
  SUIFW::UI_Diplomats::instance().CloseUI(SysDefine::UI_Path_Check);
  ASSERT_TRUE(StartUp());
  EXPECT_EQ(GL_PlayerPrefs::GetInt(EPrefsKey::IsFCM), 1) << "the check is done once";
  for (const platform::LogLine& line : log.Lines())
    EXPECT_EQ(line.text.find("440301200001311232"), std::string::npos) << "the number is never logged";
}

}  // namespace
}  // namespace e2etest

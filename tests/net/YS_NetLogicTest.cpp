/*
 * Drives YS_NetLogic through whole exchanges: a call goes out over HTTP to a loopback server,
 * frames are pumped until the answer is handled, and the tests look at what is left behind. That
 * is the "NetLoading" cover, the queue of toasts, the caller's callbacks and the player model. A
 * test scripts the answer with Reply, makes the call, and waits in Settle before it asserts,
 * because nothing arrives unless frames run. The logic, the communication layer and the model are
 * singletons, so settings and hooks are put in place before each test and undone after it.
 */
#include "net/YS_NetLogic.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "SUIFW/FormsFixture.h"
#include "SUIFW/UI_HintMessage.h"
#include "SUIFW/UI_IF_NetLoading.h"
#include "config/AppSetting.h"
#include "net/GL_PlayerData.h"
#include "net/GL_ServerCommunication.h"
#include "net/NetHooks.h"
#include "platform/base/Log.h"
#include "support/FramePump.h"
#include "support/LoopbackServer.h"
#include "tables/GameDataTable.h"

using iqtest::ServedReply;
using iqtest::ServedRequest;

namespace {

// The shipped "NetLoading" cover over a headless screen, and a loopback server in a test build.
class YS_NetLogicTest : public formstest::FormsFixture {
protected:
  // The hooks are reset before showHint is set, as a later reset would drop it. The port is set
  // before any call can go out.
  void SetUp() override {
    FormsFixture::SetUp();
    AppSetting::ServerType = EServerType::Test;
    AppSetting::IsTestHost = true;
    AppSetting::IsOpenSessId = false;
    NetHooks::ResetForTests();
    NetHooks::showHint = [](const std::string& m) { SUIFW::UI_HintMessage::_().ShowMessage(m); };
    GL_ServerCommunication::instance().SetServerPort(server.Port());
    Boot();
  }
  // The HTTP client goes first, so that an exchange still open at the end of a test, as after a
  // "hang" reply, is dropped before the hooks and forms it could report to.
  void TearDown() override {
    platform::HttpClient::ResetForTests();
    NetHooks::ResetForTests();
    AppSetting::ResetToDefaults();
    FormsFixture::TearDown();
  }

  static YS_NetLogic& Net() { return YS_NetLogic::instance(); }
  static bool Covered() { return M().IsShow("NetLoading"); }
  // The toasts waiting, the one on screen first.
  static std::vector<std::string> Toasts() {
    // No hint form means no toast was shown, which counts as an empty list.
    SUIFW::UI_HintMessage* hints = SUIFW::UI_HintMessage::Current();
    if (!hints) return {};
    return {hints->Queue().begin(), hints->Queue().end()};
  }
  // Replaces the handler, so one command is answered at a time and other paths get a 404. The
  // lambda holds copies of path and body because it runs after this method has returned. The body
  // "hang" is a marker, not text to send.
  void Reply(Cmd cmd, const std::string& body) {
    const std::string path = GameDataTable::GetTableNetworkRequestData(static_cast<int>(cmd))->JointURL;
    server.SetHandler([path, body](const ServedRequest& in) {
      if (in.path != path) return ServedReply::Json("{}", 404);
      return body == "hang" ? ServedReply::Hang() : ServedReply::Json(body);
    });
  }
  // False when an exchange is still running after 400 frames, so callers assert on it.
  bool Settle() {
    return iqtest::PumpFramesUntil([] { return GL_ServerCommunication::instance().RunningExchanges() == 0; }, 400);
  }

  iqtest::LoopbackServer server;
};

TEST_F(YS_NetLogicTest, TheDoubledRewardWaitsUnderTheCoverAndHandsOnTheFirstReward) {
  Reply(Cmd::UpgradeDouble, R"({"code":200,"data":{"rewards":[{"type":1,"num":800},{"type":3,"num":20}]}})");
  std::vector<Rewards> got;
  platform::Log::Capture quiet;
  Net().UpgradeDouble(6, 1, [&](const Rewards& r) { got.push_back(r); });
  // The cover is checked after one frame, while the call still waits for its reply.
  Frames(1);
  EXPECT_TRUE(Covered());
  ASSERT_TRUE(Settle());
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].type, 1);
  EXPECT_EQ(got[0].num, 800);
  EXPECT_FALSE(Covered());
  EXPECT_EQ(Net()._level, 6);
  // The request must carry the arguments as level 6 and type 1, as its last two members.
  EXPECT_EQ(server.Received().at(0).body.find(R"("level":6,"type":1)") != std::string::npos, true);
}

TEST_F(YS_NetLogicTest, TheClockInClosesItsCoverOnlyAfterTheCallersAction) {
  Reply(Cmd::Clockin, R"({"code":200,"data":{}})");
  // In declaration order: day 1, 3 ads needed, hasClock 2, 3 ads viewed. A hasClock of 2 lets the
  // call through, while 1 further down stops it.
  GL_PlayerData::instance().SigNetCbClockinConfig = Net_CB_ClockinConfig{1, 3, 2, 3};
  bool coveredDuringAction = false;
  platform::Log::Capture quiet;
  Net().Clockin([&] { coveredDuringAction = Covered(); });
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(coveredDuringAction);
  EXPECT_FALSE(Covered());
  EXPECT_EQ(server.ReceivedCount(), 1u);

  // Already clocked in today: nothing is sent and nothing covers the screen.
  GL_PlayerData::instance().SigNetCbClockinConfig->hasClock = 1;
  bool ran = false;
  Net().Clockin([&] { ran = true; });
  Frames(2);
  EXPECT_FALSE(Covered());
  EXPECT_FALSE(ran);
  EXPECT_EQ(server.ReceivedCount(), 1u);
}

TEST_F(YS_NetLogicTest, AFailedWaitClosesTheCoverTellsThePlayerAndLetsTheScreenRecover) {
  struct Case {
    const char* what;
    std::string reply;  // "" : nothing listens on the port
    std::vector<std::string> toasts;
  };
  const Case cases[] = {
      {"no server", "", {YS_NetLogic::kNetworkBusy}},
      {"a refusal with the server's reason", R"({"code":601,"message":"今日次数已用完"})", {"今日次数已用完"}},
      {"an error page", "<html>502</html>", {YS_NetLogic::kNetworkBusy}},
      {"a reply without rewards", R"({"code":200,"data":{"rewards":[]}})", {YS_NetLogic::kNetworkBusy}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The toast queue outlives a pass of the loop, so leftovers would spoil the comparison below.
    Frames(50);  // the last case's toast has gone
    if (c.reply.empty()) {
      GL_ServerCommunication::instance().SetServerPort(iqtest::UnusedLoopbackPort());
    } else {
      // The first case moved the port away, so it has to be set back.
      GL_ServerCommunication::instance().SetServerPort(server.Port());
      Reply(Cmd::UpgradeDouble, c.reply);
    }
    int recovered = 0;
    bool credited = false;
    platform::Log::Capture quiet;
    Net().UpgradeDouble(3, 1, [&](const Rewards&) { credited = true; }, [&] { ++recovered; });
    ASSERT_TRUE(Settle());
    Frames(1);
    EXPECT_FALSE(Covered());
    // Counted rather than flagged, so a recovery that ran twice would fail too.
    EXPECT_EQ(recovered, 1);
    EXPECT_FALSE(credited);
    EXPECT_EQ(Toasts(), c.toasts);
  }
}

TEST_F(YS_NetLogicTest, ACoverWhoseReplyNeverComesClosesItselfAfterItsTimeOut) {
  Reply(Cmd::GoldenpigConfig, "hang");
  GL_ServerCommunication::instance().SetTimeoutSeconds(60);  // longer than the cover waits
  platform::Log::Capture capture;
  Net().GoldenpigConfig([](const Net_CB_GoldenpigConfig&) { ADD_FAILURE() << "no reply came"; });
  // The time-out in frames, at 40 frames a second. The checks fall 2 frames before it and 2 after
  // it (-2 + 4), which leaves room for rounding.
  const int frames = static_cast<int>(SUIFW::Diplomats::Common::UI_IF_NetLoading::kTimeoutSeconds * 40);
  Frames(frames - 2);
  EXPECT_TRUE(Covered()) << "still waiting just before the time-out";
  Frames(4);
  EXPECT_FALSE(Covered());
  EXPECT_EQ(Toasts(), std::vector<std::string>{SUIFW::Diplomats::Common::UI_IF_NetLoading::kTimeoutHint});
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "NetLoading: no reply came"));
}

TEST_F(YS_NetLogicTest, TheQueriesStoreTheirRepliesInThePlayerModel) {
  platform::Log::Capture quiet;
  Reply(Cmd::GoldenpigConfig, R"({"code":200,"data":{"money":120,"needLeve":30}})");
  int heard = 0;
  // Adding up shows a callback that runs twice: 240 instead of 120.
  Net().GoldenpigConfig([&](const Net_CB_GoldenpigConfig& pig) { heard += pig.money; });
  ASSERT_TRUE(Settle());
  EXPECT_EQ(heard, 120);
  ASSERT_TRUE(GL_PlayerData::instance()._goldenpig);
  EXPECT_EQ(GL_PlayerData::instance()._goldenpig->needLeve, 30);

  Reply(Cmd::ClockinConfig, R"({"code":200,"data":{"day":2,"needViewAd":3,"hasClock":2,"hasViewAd":1}})");
  bool searched = false;
  Net().SearchClockin([&] { searched = true; });
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(searched);
  EXPECT_EQ(GL_PlayerData::instance().SigNetCbClockinConfig->day, 2);

  Reply(Cmd::WithdrawRecord, R"({"code":200,"data":{"withDraws":[{"id":4,"withDrawNum":30,"status":2}]}})");
  size_t records = 0;
  Net().WithdrawRecord([&](const Net_CB_WithdrawRecordConfig& r) { records = r.withDraws->size(); });
  ASSERT_TRUE(Settle());
  EXPECT_EQ(records, 1u);
}

}  // namespace

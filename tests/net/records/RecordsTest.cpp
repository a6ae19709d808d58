// The wire records: requests are written byte for byte as the server expects them (common fields
// first, in declaration order), replies are read leniently.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "net/NetHooks.h"
#include "config/AppSetting.h"
#include "config/DDebug.h"
#include "config/GL_ConstData.h"
#include "net/MakeRequest.h"
#include "protocol/records/AppControl.h"
#include "protocol/records/Net_CB_AppConfig.h"
#include "protocol/records/Net_CB_Barrage.h"
#include "protocol/records/Net_CB_ClockinConfig.h"
#include "protocol/records/Net_CB_DrawMilestone.h"
#include "protocol/records/Net_CB_GamecoreConfig.h"
#include "protocol/records/Net_CB_GoldenpigConfig.h"
#include "protocol/records/Net_CB_InviteConfig.h"
#include "protocol/records/Net_CB_LoginConfig.h"
#include "protocol/records/Net_CB_LoginGuest.h"
#include "protocol/records/Net_CB_MemberPayslip.h"
#include "protocol/records/Net_CB_MilestoneConfigList.h"
#include "protocol/records/Net_CB_MilestoneInfo.h"
#include "protocol/records/Net_CB_MilestoneTaskConfigList.h"
#include "protocol/records/Net_CB_MilestoneTaskInfo.h"
#include "protocol/records/Net_CB_PlayAD.h"
#include "protocol/records/Net_CB_ProduceConfig.h"
#include "protocol/records/Net_CB_ProduceRanking.h"
#include "protocol/records/Net_CB_Reward.h"
#include "protocol/records/Net_CB_SearchEnergy.h"
#include "protocol/records/Net_CB_SystemConfig.h"
#include "protocol/records/Net_CB_TaskArr.h"
#include "protocol/records/Net_CB_TaskConfig.h"
#include "protocol/records/Net_CB_VideoRed.h"
#include "protocol/records/Net_CB_VideoRedGet.h"
#include "protocol/records/Net_CB_WeChatLogin.h"
#include "protocol/records/Net_CB_WithDraw.h"
#include "protocol/records/Net_CB_WithDrawGrowConfig.h"
#include "protocol/records/Net_CB_WithDrawHis.h"
#include "protocol/records/Net_CB_WithDrawList.h"
#include "protocol/records/Net_CB_WithDrawTipsData.h"
#include "protocol/records/Net_CB_WithdrawRecordConfig.h"
#include "protocol/records/Net_DrawMilestone.h"
#include "protocol/records/Net_DrawMilestoneTask.h"
#include "protocol/records/Net_GamecoreAccept.h"
#include "protocol/records/Net_GamecoreConfig.h"
#include "protocol/records/Net_RequesetCommon.h"
#include "protocol/records/Net_Reward.h"
#include "protocol/records/Net_Rq_EarnEnergy.h"
#include "protocol/records/Net_Rq_InputInvoke.h"
#include "protocol/records/Net_Rq_Upgrad.h"
#include "protocol/records/Net_Rq_UpgradeDouble.h"
#include "protocol/records/Net_Rq_VideoRed.h"
#include "protocol/records/Net_Rq_VideoRedGet.h"
#include "protocol/records/Net_TaskRewardReport.h"
#include "protocol/records/Net_ViewAD.h"
#include "protocol/records/Net_WeChatLogin.h"
#include "protocol/records/Net_WithDraw.h"
#include "protocol/records/Net_WithdrawConfig.h"
#include "protocol/records/Payslip.h"
#include "protocol/records/PlayUser.h"
#include "protocol/records/PlayerControl.h"
#include "protocol/records/Rewards.h"
#include "protocol/records/WithDrawHis.h"
#include "protocol/records/WithDrawRank.h"
#include "protocol/records/WithdrawRecord.h"
#include "platform/base/Json.h"

using platform::Json;

namespace {

// [SECTION] Requests

// The common information of a device after the SDK answered: every field distinct.
Net_RequesetCommon DeviceInfo() {
  // Two values here are decoys: userSecret and sessId must not turn up in a request. The rest is
  // expected back unchanged in kCommon, including the empty planId, which is still written as a
  // member.
  Net_RequesetCommon c;
  c.cityId = "110100";
  c.provinceId = "110000";
  c.deSecret = "dev-1";
  c.userSecret = "not-copied";
  c.channel = "huawei";
  c.pkgName = "com.idiomquiz.app";
  c.vn = "1.0.3";
  c.vc = 35;
  c.installTime = "1717200000";
  c.shuSecret = "shu-1";
  c.planId = "";
  c.abTest = "b";
  c.sessId = "not-copied-either";
  return c;
}

// The head of each expected request, without braces so that a record's own members can follow it.
// The secret is the one the userSecret hook returns, not the one in DeviceInfo, and sessId is
// empty. vc is a bare number, while installTime is a quoted string although it holds digits.
const char* const kCommon =
    R"("cityId":"110100","provinceId":"110000","deSecret":"dev-1","userSecret":"us-4711","channel":"huawei",)"
    R"("pkgName":"com.idiomquiz.app","vn":"1.0.3","vc":35,"installTime":"1717200000","shuSecret":"shu-1",)"
    R"("planId":"","abTest":"b","sessId":"")";

// Needs neither engine nor server: MakeRequest takes the device information and the user secret
// from two hooks, and these tests look just at the text that Json::Write makes of the result.
class RequestRecordsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Hands out a pointer to the fixture's own member, so a test could change info and see it in
    // the next request. The hook must not outlive the fixture, which is why TearDown resets it.
    NetHooks::commonInfo = [this]() -> const Net_RequesetCommon* { return &info; };
    NetHooks::userSecret = [] { return std::string("us-4711"); };
  }
  void TearDown() override { NetHooks::ResetForTests(); }
  Net_RequesetCommon info = DeviceInfo();
};

// Compares whole strings, so a member that is renamed, reordered, added or written with another
// type fails the case. To cover a new request record, add a case that sets its members and lists
// them in declaration order.
TEST_F(RequestRecordsTest, EveryRequestIsTheCommonFieldsThenItsOwnInDeclarationOrder) {
  struct Case {
    const char* what;
    // A function and not a finished string: the record is built when the loop calls it, after the
    // app id has been replaced below. Built while the table is filled, it would carry the old id.
    std::function<std::string()> write;
    std::string own;  // the record's own members, after the common ones
  };
  const Case cases[] = {
      {"Net_RequesetCommon", [] { return Json::Write(MakeRequest<Net_RequesetCommon>()); }, ""},
      {"Net_WeChatLogin", [] {
         auto r = MakeRequest<Net_WeChatLogin>();
         // The case sets the code alone. The wxAppId that follows it in the text is filled in from
         // GL_ConstData when the record is made.
         r.code = "wx-code";
         return Json::Write(r);
       }, R"("code":"wx-code","wxAppId":"wx-test-app")"},
      {"Net_Rq_Upgrad", [] {
         auto r = MakeRequest<Net_Rq_Upgrad>();
         r.type = 3;
         return Json::Write(r);
       }, R"("type":3)"},
      {"Net_Rq_UpgradeDouble", [] {
         auto r = MakeRequest<Net_Rq_UpgradeDouble>();
         r.level = 12;
         r.type = 2;
         return Json::Write(r);
       }, R"("level":12,"type":2)"},
      {"Net_Rq_EarnEnergy", [] {
         auto r = MakeRequest<Net_Rq_EarnEnergy>();
         r.earnStrengthType = 1;
         return Json::Write(r);
       }, R"("earnStrengthType":1)"},
      {"Net_TaskRewardReport", [] {
         auto r = MakeRequest<Net_TaskRewardReport>();
         // The order of these assignments does not matter. The text follows the declaration order
         // of the record's members.
         r.drawNum = 300;
         r.taskId = 26;
         r.drawType = 1;
         return Json::Write(r);
       }, R"("drawNum":300,"taskId":26,"drawType":1)"},
      {"Net_WithdrawConfig", [] {
         auto r = MakeRequest<Net_WithdrawConfig>();
         r.withDrawType = 4;
         return Json::Write(r);
       }, R"("withDrawType":4)"},
      {"Net_WithDraw", [] {
         auto r = MakeRequest<Net_WithDraw>();
         r.withDrawType = 1;
         r.withDrawId = 7;
         r.type = 2;
         // A negative number is written with its sign, as -1, and not left out or clamped to zero.
         r.ecpm = -1;
         // The value holds two quote characters, which must come out escaped. The expected text is
         // a raw string, so its backslashes are the ones on the wire.
         r.reqAdId = "req-\"9\"";
         return Json::Write(r);
       }, R"("withDrawType":1,"withDrawId":7,"type":2,"ecpm":-1,"reqAdId":"req-\"9\"")"},
      {"Net_ViewAD", [] {
         auto r = MakeRequest<Net_ViewAD>();
         // operatorType is left alone on purpose of the expected text: a member at its default is
         // still written, here as 0.
         r.adid = "GetDoubleReward";
         return Json::Write(r);
       }, R"("adid":"GetDoubleReward","operatorType":0)"},
      {"Net_DrawMilestone", [] {
         auto r = MakeRequest<Net_DrawMilestone>();
         r.milepostId = 5;
         return Json::Write(r);
       }, R"("milepostId":5)"},
      {"Net_DrawMilestoneTask", [] {
         auto r = MakeRequest<Net_DrawMilestoneTask>();
         r.taskId = 6;
         return Json::Write(r);
       }, R"("taskId":6)"},
      {"Net_Rq_InputInvoke", [] {
         auto r = MakeRequest<Net_Rq_InputInvoke>();
         // The invite code is an integer in this request and is written without quotes, whereas
         // the reply records hold invitation codes as strings.
         r.inviteCode = 123456;
         return Json::Write(r);
       }, R"("inviteCode":123456)"},
      {"Net_Rq_VideoRed", [] {
         auto r = MakeRequest<Net_Rq_VideoRed>();
         r.type = 2;
         return Json::Write(r);
       }, R"("type":2)"},
      {"Net_Rq_VideoRedGet", [] {
         auto r = MakeRequest<Net_Rq_VideoRedGet>();
         r.type = 2;
         r.isView = 1;
         return Json::Write(r);
       }, R"("type":2,"isView":1)"},
      {"Net_GamecoreConfig", [] {
         auto r = MakeRequest<Net_GamecoreConfig>();
         r.mid = 3;
         return Json::Write(r);
       }, R"("mid":3)"},
      {"Net_GamecoreAccept", [] {
         auto r = MakeRequest<Net_GamecoreAccept>();
         r.mid = 3;
         r.type = 9;
         return Json::Write(r);
       }, R"("mid":3,"type":9)"},
  };
  // The app id is a global shared with other tests. It is swapped for a known value during the
  // loop and put back afterwards. The loop uses EXPECT and not ASSERT, so a failed comparison does
  // not return early and skip the restore.
  const std::string savedAppId = GL_ConstData::WeChatAppId;
  GL_ConstData::WeChatAppId = "wx-test-app";
  for (const Case& c : cases) {
    // The comma is added when the record has members of its own. For Net_Rq_Upgrad the text ends
    // in "sessId":"","type":3} and for Net_RequesetCommon, whose own part is empty, it ends in
    // "sessId":""}.
    std::string expected = std::string("{") + kCommon + (c.own.empty() ? "" : ",") + c.own + "}";
    EXPECT_EQ(c.write(), expected) << c.what;
  }
  GL_ConstData::WeChatAppId = savedAppId;
}

// The two sources are independent. With a null pointer from commonInfo the device fields keep
// their defaults, empty strings and a vc of 0, yet they are still written in full, and the secret
// still comes from its own hook.
TEST_F(RequestRecordsTest, ARequestBuiltBeforeTheCommonInformationCarriesOnlyTheUserSecret) {
  NetHooks::commonInfo = [] { return static_cast<const Net_RequesetCommon*>(nullptr); };
  EXPECT_EQ(Json::Write(MakeRequest<Net_Rq_Upgrad>()),
            R"({"cityId":"","provinceId":"","deSecret":"","userSecret":"us-4711","channel":"","pkgName":"",)"
            R"("vn":"","vc":0,"installTime":"","shuSecret":"","planId":"","abTest":"","sessId":"","type":0})");
  // With the hooks reset, MakeRequest still returns a usable record: no source for the secret
  // leaves it empty, just as no device information leaves vc at 0.
  NetHooks::ResetForTests();
  Net_RequesetCommon bare = MakeRequest<Net_RequesetCommon>();
  EXPECT_EQ(bare.userSecret, "");
  EXPECT_EQ(bare.vc, 0);
}

// The code is never assigned here, so it must be sent as an empty string and not be dropped. The
// closing brace in the searched text also pins code and wxAppId as the last two members. The app
// id is taken from the constant, so the test holds for whatever value that has.
TEST_F(RequestRecordsTest, AFailedWeChatLoginSendsAnEmptyCode) {
  Net_WeChatLogin r = MakeRequest<Net_WeChatLogin>();
  std::string json = Json::Write(r);
  EXPECT_NE(json.find(R"("code":"","wxAppId":")" + GL_ConstData::WeChatAppId + "\"}"), std::string::npos) << json;
}

// [SECTION] Replies

// Reads `json` into a T and writes it back: equal text means every member was read, by its
// name, into a field of the right type, and the fields are in wire order.
template <class T>
std::pair<std::string, std::string> Case(const std::string& json) {
  // Starts from default values, so a member the reader does not know is written back as 0, "" or
  // [] and differs from the input.
  T record{};
  platform::Result<void> r = Json::Read(json, record);
  return {json, r ? Json::Write(record) : "read failed: " + r.error()};
}

// The numbers climb through the table and do not repeat, so two members that were swapped show up
// in the text. Values such as 9000000008 are beyond the 32-bit limit of 2147483647: a field
// declared as int would keep its default and fail. Fractions such as 10.5 and 110.25 are exact in
// binary and come back with the same digits, and an integer field could not hold them.
TEST(ReplyRecordsTest, EveryReplyRecordReadsEveryMemberOfItsWireForm) {
  const std::pair<std::string, std::string> cases[] = {
      Case<Rewards>(R"({"type":1,"num":2})"),
      Case<Net_Reward>(R"({"type":3,"num":4})"),
      Case<WithDrawRank>(
          R"({"nickName":"s5","inviteCode":"s6","withDrawNum":7,"withDrawTime":9000000008,"status":9,)"
          R"("rate":10.5})"),
      Case<Payslip>(R"({"nickName":"s11","withDrawNum":12,"withDrawTime":9000000013,"status":14})"),
      Case<WithDrawHis>(R"({"id":15,"withDrawNum":16,"withDrawTime":9000000017,"status":18})"),
      Case<WithdrawRecord>(R"({"id":19,"withDrawNum":20,"withDrawTime":9000000021,"status":22})"),
      Case<PlayUser>(R"({"nickName":"s23","headImgUrl":"s24","invitationCode":"s25"})"),
      Case<Net_CB_WeChatLogin>(R"({"nickname":"s26","icon":"s27","invitationCode":"s28","invitationUrl":"s29"})"),
      Case<Net_CB_LoginGuest>(
          R"({"nickname":"s30","icon":"s31","invitationCode":"s32","invitationUrl":"s33","channel":34,)"
          R"("usersecret":"s35"})"),
      Case<Net_CB_SystemConfig>(
          R"({"coupon":36,"strength":37,"userLevel":38,"bogus":39,"viewAds":40,"userDayLevel":41,)"
          R"("playerLayer":42})"),
      Case<Net_CB_AppConfig>(
          R"({"isClean":43,"isNotice":44,"isLogout":45,"isRealname":46,"isPassive":47,"qqKey":"s48"})"),
      Case<AppControl>(R"({"isNotice":49,"isRealname":50})"),
      Case<PlayerControl>(
          R"({"milepost":9000000051,"newWin":9000000052,"hasBougs":9000000053,"growth":9000000054,)"
          R"("production":9000000055})"),
      Case<Net_CB_PlayAD>(R"({"hasopen":56,"induceRate":57,"ecpm":9000000058,"waitTime":59,"screenRate":60})"),
      Case<Net_CB_Reward>(R"({"rewards":[{"type":62,"num":63}]})"),
      Case<Net_CB_VideoRedGet>(R"({"rewards":[{"type":65,"num":66}]})"),
      Case<Net_CB_VideoRed>(
          R"({"intervalTime":67,"videoRedLimit":68,"mostCoupon":69,"mostBougs":70,"bougs":71,"coupon":72,)"
          R"("videoRedSize":73})"),
      Case<Net_CB_GamecoreConfig>(
          R"({"dayProgress":74,"dayAcceptTimes":75,"progress":76,"acceptTimes":77,"rewards":[{"type":79,)"
          R"("num":80}],"intervalTime":81})"),
      Case<Net_CB_WithDraw>(
          R"({"id":82,"money":83,"coupon":84,"viewAdTimes":85,"level":86,"needDcoupon":87,"withDrawLimit":88,)"
          R"("needPosition":89,"arpu":90,"needAd":91,"ecpm":92})"),
      Case<Net_CB_WithDrawList>(
          R"({"couponWithDraws":[{"id":94,"money":95,"coupon":96,"viewAdTimes":97,"level":98,)"
          R"("needDcoupon":99,"withDrawLimit":100,"needPosition":101,"arpu":102,"needAd":103,"ecpm":104}],)"
          R"("arpu":105})"),
      Case<Net_CB_WithDrawTipsData>(R"({"needView":106,"notifyMessage":"s107","money":108})"),
      Case<Net_CB_WithDrawGrowConfig>(
          R"({"money":109,"videoGrowth":110.25,"loginGrowth":111.25,"growth":112.25,"day":113,"view":114,)"
          R"("countDown":115})"),
      Case<Net_CB_LoginConfig>(
          R"({"day":116,"viewAds":117,"withDraws":[{"id":119,"money":120,"coupon":121,"viewAdTimes":122,)"
          R"("level":123,"needDcoupon":124,"withDrawLimit":125,"needPosition":126,"arpu":127,"needAd":128,)"
          R"("ecpm":129}]})"),
      Case<Net_CB_WithdrawRecordConfig>(
          R"({"withDraws":[{"id":131,"withDrawNum":132,"withDrawTime":9000000133,"status":134}]})"),
      Case<Net_CB_MilestoneInfo>(
          R"({"id":135,"group":136,"winRewards":[{"type":138,"num":139}],"level":140,"status":141})"),
      Case<Net_CB_MilestoneConfigList>(
          R"({"mileposts":[{"id":143,"group":144,"winRewards":[{"type":146,"num":147}],"level":148,)"
          R"("status":149}],"lastGroupLevel":150,"position":151})"),
      Case<Net_CB_MilestoneTaskInfo>(R"({"id":152,"winRewards":[{"type":154,"num":155}],"level":156,"status":157})"),
      Case<Net_CB_MilestoneTaskConfigList>(
          R"({"milepostTasks":[{"id":159,"winRewards":[{"type":161,"num":162}],"level":163,"status":164}]})"),
      Case<Net_CB_DrawMilestone>(R"({"rewards":[{"type":166,"num":167}]})"),
      Case<Net_CB_TaskArr>(
          R"({"downLoadUrl":"s168","id":169,"condition":170,"progress":171,"type":172,"status":173,)"
          R"("winRewards":[{"type":175,"num":176}]})"),
      Case<Net_CB_TaskConfig>(
          R"({"tasks":[{"downLoadUrl":"s178","id":179,"condition":180,"progress":181,"type":182,"status":183,)"
          R"("winRewards":[{"type":185,"num":186}]}],"mainTasks":[{"downLoadUrl":"s188","id":189,)"
          R"("condition":190,"progress":191,"type":192,"status":193,"winRewards":[{"type":195,"num":196}]}],)"
          R"("dayAccepts":[{"downLoadUrl":"s198","id":199,"condition":200,"progress":201,"type":202,)"
          R"("status":203,"winRewards":[{"type":205,"num":206}]}]})"),
      Case<Net_CB_ClockinConfig>(R"({"day":207,"needViewAd":208,"hasClock":209,"hasViewAd":210})"),
      Case<Net_CB_SearchEnergy>(
          R"({"fewStrengthLimit":211,"largeStrengthLimit":212,"strength":213,"strengthInterval":214,)"
          R"("upperLimit":215})"),
      Case<Net_CB_GoldenpigConfig>(
          R"({"money":216,"storeMoney":217,"coupon":218,"storeCoupon":219,"hasWithdraw":220,"needLeve":221})"),
      Case<Net_CB_InviteConfig>(
          R"({"parentUser":{"nickName":"s223","headImgUrl":"s224","invitationCode":"s225"},"friendNum":226})"),
      Case<Net_CB_ProduceConfig>(
          R"({"totalNum":227,"money":228,"inviteNum":229,"expectMoney":9000000230,"viewLimit":9000000231,)"
          R"("time":9000000232})"),
      Case<Net_CB_WithDrawHis>(
          R"({"withDraws":[{"id":234,"withDrawNum":235,"withDrawTime":9000000236,"status":237}]})"),
      Case<Net_CB_MemberPayslip>(
          R"({"withDraws":[{"nickName":"s239","withDrawNum":240,"withDrawTime":9000000241,"status":242}]})"),
      Case<Net_CB_ProduceRanking>(
          R"({"withDraws":[{"nickName":"s244","inviteCode":"s245","withDrawNum":246,)"
          R"("withDrawTime":9000000247,"status":248,"rate":249.5}]})"),
      Case<Net_CB_Barrage>(
          R"({"withDraws":[{"nickName":"s251","inviteCode":"s252","withDrawNum":253,)"
          R"("withDrawTime":9000000254,"status":255,"rate":256.5}]})"),
  };
  // The record read back is compared as text, so a failure prints both forms and the differing
  // member can be seen in them.
  for (const auto& [json, roundTrip] : cases) EXPECT_EQ(roundTrip, json);
}

// A reply with odd members must not be refused as a whole: each member is judged alone, and one
// that cannot be used costs just its own value. The read still succeeds, and the members around it
// are filled.
TEST(ReplyRecordsTest, ReadingIsLenient) {
  // Unknown members ignored, wrong types and missing members keep defaults, nulls too.
  auto cfg = Json::Read<Net_CB_SystemConfig>(
      R"({"extra":{"deep":[1]},"coupon":"12","strength":3.0,"userLevel":null,"bogus":250,"viewAds":1e2})");
  ASSERT_TRUE(cfg);
  // A number in quotes is not converted: "12" is the wrong type for an int, so coupon stays 0.
  EXPECT_EQ(cfg->coupon, 0);
  // What counts is the value and not the spelling: 3.0 is whole and is taken as 3, just as 1e2 is
  // taken as 100 for viewAds.
  EXPECT_EQ(cfg->strength, 3);
  EXPECT_EQ(cfg->userLevel, 0);
  EXPECT_EQ(cfg->bogus, 250);
  EXPECT_EQ(cfg->viewAds, 100);
  EXPECT_EQ(cfg->playerLayer, 0);
  // An int member too large for 32 bits keeps its default; a long one holds it.
  EXPECT_EQ(Json::Read<Net_CB_SystemConfig>(R"({"coupon":4294967296})")->coupon, 0);
  // 4294967296 is 2 to the power of 32, one more than even an unsigned 32-bit number can hold, so
  // growth has to be a 64-bit member to return it unchanged.
  EXPECT_EQ(Json::Read<PlayerControl>(R"({"growth":4294967296})")->growth, 4294967296);
}

// Lists in a reply are optional: the empty list was sent as [], while null and a member that was
// not sent both leave it absent. Code that reads a list has to check that it is there before it
// dereferences it, as the asserts here do.
TEST(ReplyRecordsTest, AMissingListStaysAbsentAndAnEmptyOneStaysEmpty) {
  auto missing = Json::Read<Net_CB_TaskConfig>(R"({"tasks":[],"mainTasks":null})");
  ASSERT_TRUE(missing);
  ASSERT_TRUE(missing->tasks);
  EXPECT_TRUE(missing->tasks->empty());
  EXPECT_FALSE(missing->mainTasks);
  EXPECT_FALSE(missing->dayAccepts);
  // Absent lists are written as [] and an absent nested record as a zero object.
  EXPECT_EQ(Json::Write(*missing), R"({"tasks":[],"mainTasks":[],"dayAccepts":[]})");
  // Writing loses the difference between absent and present. A record that is read, written and
  // read again therefore has empty lists and a blank parentUser where it had none before.
  EXPECT_EQ(Json::Write(Net_CB_InviteConfig{}),
            R"({"parentUser":{"nickName":"","headImgUrl":"","invitationCode":""},"friendNum":0})");
  // Reading does not invent the nested record: without parentUser in the text it stays absent,
  // even though another member was read.
  EXPECT_FALSE(Json::Read<Net_CB_InviteConfig>(R"({"friendNum":2})")->parentUser);
}

TEST(ReplyRecordsTest, ALoginGuestReplyFillsTheProfileAndTheSecretFromOneObject) {
  // The members come in another order than the record declares them, and some are left out, since
  // reading goes by name. The nickname is outside ASCII and must arrive with its bytes unchanged.
  auto login = Json::Read<Net_CB_LoginGuest>(
      R"({"usersecret":"fresh","nickname":"小明","icon":"http://img/x.png","channel":2})");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->usersecret, "fresh");
  EXPECT_EQ(login->nickname, "小明");
  EXPECT_EQ(login->icon, "http://img/x.png");
  EXPECT_EQ(login->channel, 2);
  // Not in the reply, so it keeps its default, and the read still counts as a success.
  EXPECT_EQ(login->invitationCode, "");
}

// Leniency ends at the outermost value, which must be a complete object. The inputs cover empty
// text, an array, a number, a string, an object cut off after a colon and a broken literal. In
// each case the caller may go on using the record it passed in.
TEST(ReplyRecordsTest, TextThatIsNotAnObjectIsAnErrorAndLeavesTheRecordAlone) {
  for (const char* bad : {"", "[]", "7", "\"data\"", "{\"coupon\":", "nul"}) {
    Net_CB_SystemConfig cfg;
    // A value other than the default, so that a reader that cleared the record before failing
    // would be noticed. The cut-off object names this very member, which shows that a half-read
    // object does not touch it either.
    cfg.coupon = 9;
    EXPECT_FALSE(Json::Read(bad, cfg)) << bad;
    EXPECT_EQ(cfg.coupon, 9) << bad;
  }
}

}  // namespace

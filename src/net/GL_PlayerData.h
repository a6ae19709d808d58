#pragma once
// The client's model of everything the server owns about the player: the account (guest user
// secret, WeChat profile), balances and level (the system configuration), the switches that
// steer the start-up flow (application control and configuration), the feature switches, the ad
// configuration and the configuration replies other screens display. Each fetch sends one
// command and stores its reply; the start-up fetches repeat every 5 s until a reply parses.
//
//   GL_PlayerData::instance().LoginWaitData([] { /* start-up configurations are ready */ });
//   int coins = GL_PlayerData::instance().Coin();
//
// A reply that is not a JSON object, or lacks a member the model relies on, leaves the model as
// it was and logs one "~~~" line. Later systems keep their operations in their own bannered
// sections and .cpp files (GL_PlayerData_<System>.cpp), so merges stay small.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "protocol/Cmd.h"
#include "protocol/records/AppControl.h"
#include "protocol/records/Net_CB_AppConfig.h"
#include "protocol/records/Net_CB_Barrage.h"
#include "protocol/records/Net_CB_ClockinConfig.h"
#include "protocol/records/Net_CB_GoldenpigConfig.h"
#include "protocol/records/Net_CB_InviteConfig.h"
#include "protocol/records/Net_CB_LoginConfig.h"
#include "protocol/records/Net_CB_MemberPayslip.h"
#include "protocol/records/Net_CB_MilestoneConfigList.h"
#include "protocol/records/Net_CB_PlayAD.h"
#include "protocol/records/Net_CB_ProduceConfig.h"
#include "protocol/records/Net_CB_ProduceRanking.h"
#include "protocol/records/Net_CB_SystemConfig.h"
#include "protocol/records/Net_CB_TaskConfig.h"
#include "protocol/records/Net_CB_VideoRed.h"
#include "protocol/records/Net_CB_VideoRedGet.h"
#include "protocol/records/Net_CB_WithDrawGrowConfig.h"
#include "protocol/records/Net_CB_WithDraw.h"
#include "protocol/records/Net_CB_WithDrawHis.h"
#include "protocol/records/Net_CB_WithDrawList.h"
#include "protocol/records/PlayerControl.h"
#include "protocol/EVideoRedpackType.h"
#include "sdk/PlayerCostState.h"
#include "protocol/EWithDrawType.h"

struct NetFailure;
struct ServerTexture;

class GL_PlayerData : public Singleton<GL_PlayerData> {
public:
  using Action = std::function<void()>;

  GL_PlayerData();
  ~GL_PlayerData();

  // Prepares the video red packets (the cool-down slots of the save record).
  void Init();

  // [SECTION] Account

  // The save record's user secret; "" before the first guest login.
  std::string UserSecret() const;
  // Stores the secret in the save record and writes the record at once: a secret lost to a
  // crash would leave the player's balance behind on the server.
  void SetUserSecret(const std::string& value);
  // Starts the log-in sequence; `action` runs when the start-up configurations are ready.
  void LoginWaitData(Action action);
  // Sends LoginGuest once (also what the pipeline runs on envelope code 302).
  void SendLoginGuest();
  // A successful LoginWeChat reply: replaces the WeChat profile (and writes the record at once)
  // when it parses and names the player.
  void CB_WeChatLoginSuccess(const std::string& param);
  // A WeChat profile is stored and has a name.
  bool IsLoginWeChat() const;
  std::string WeChatName() const;
  std::string InvitationCode() const;
  std::string InvitationUrl() const;
  // The cache file name of the head image (MD5 of its URL); "" without a profile.
  std::string WeChatIcon() const;
  // The head image: at once null without a profile, else once it is cached or downloaded (a
  // failed download calls nothing).
  void GetWeChatIcon(std::function<void(const ServerTexture*)> action);
  // The anti-debugging device check (developer options, USB debugging) behind the withdraw
  // entries. A desktop has neither, so both flags stay off.
  void Judge();
  bool _developer = false;
  bool _usb = false;

  // [SECTION] Remote configuration

  // Keeps `action`, then sends AppControl every 5 s until a reply parses; the reply runs it once.
  void GetAppControl(Action action);
  // Keeps `action` (replacing an earlier one), then sends AppConfig every 5 s until a reply
  // parses; every reply runs it with isClean.
  void GetAppConfig(std::function<void(int isClean)> action);
  // Sends PlayerControl every 5 s until a reply parses.
  void GetPlayerControl();
  // Sends SystemConfig once; the reply goes to the log-in handling.
  void SendSystemConfig();
  // Sends SystemConfig once; a reply that parses replaces the configuration and runs `action`
  // once. `getLayer` has no effect; this path never changes the cost tier.
  void GetSystemConfig(Action action, bool getLayer);
  // Sends PlayAd; a reply that parses is stored, sets the interstitial chance and runs `action`.
  void GetPlayAdConfig(Action action);
  // Sends Clockin; `action` runs when the reply arrives, `failed` (may be empty) when the request
  // ends without one.
  void ClockInReport(Action action, std::function<void(const NetFailure&)> failed = {});
  // The configurations the main screen shows, as the root's main-state refresh and the first
  // refresh after log-in ask for them: the DailyWithDraw, Normal and CashWithDraw offer lists,
  // then the video red packets 1 to 5, without callbacks.
  void RefreshMainConfigs();

  // The application control; a local one with both switches at 1 until the server answered.
  const AppControl& AppControlConfig() const { return _appControlConfig; }
  // True once the server answered AppControl.
  bool HasAppControlReply() const { return _hasAppControlReply; }
  // True while the last start-up request that ended found no server (no answer, a time-out, an
  // error page), until one is answered again: the loading screen says so while it retries.
  bool IsServerUnreachable() const { return _serverUnreachable; }
  // The last application configuration; empty until the first reply.
  std::optional<Net_CB_AppConfig> AppConfig;
  // The feature switches; null until the first reply.
  const ::PlayerControl* GetPlayerControlConfig() const { return _playerControl ? &*_playerControl : nullptr; }
  // The last system configuration; null until the first reply.
  Net_CB_SystemConfig* SystemConfig() { return _systemConfig ? &*_systemConfig : nullptr; }
  const Net_CB_SystemConfig* SystemConfig() const { return _systemConfig ? &*_systemConfig : nullptr; }
  // The player's ad-value tier; null until the first system configuration.
  const PlayerCostState* GetPlayerCostState() const { return _PlayerCostState.get(); }
  // The interstitial chance in parts of 10,000 (the ad configuration's screenRate).
  int Probability() const { return _probability; }
  // The last ad configuration.
  Net_CB_PlayAD CbPlayAd;

  // What a system-configuration reply of the log-in handling stores (the record, the cost tier),
  // and, during the log-in sequence, what it then runs.
  void CB_SystemConfig(const Net_CB_SystemConfig& reply);
  // What an ad-configuration reply stores.
  void CB_PlayAdConfig(const Net_CB_PlayAD& reply);

  // [SECTION] Cached replies

  void GetProduceConfig(Action action);
  void GetProduceWithDrawHis(Action action);
  void GetProducePayslip(Action action);
  void GetProduceRanking(Action action);
  void GetProduceBarrage(Action action);
  void GetInviteConfig(Action action);
  // NetCbProduceConfig.time; 0 without a production configuration.
  int ProduceTime() const;
  // The 1-based place of `n` among the distinct entries of `ranks` (an entry listed twice counts
  // once, at its first place); 0 when absent.
  static int MinIndex(const std::vector<int>& ranks, int n);

  std::optional<Net_CB_ProduceConfig> NetCbProduceConfig;
  std::optional<Net_CB_WithDrawHis> NetCbWithDrawHis;
  std::optional<Net_CB_MemberPayslip> NetCbMemberPayslip;
  std::optional<Net_CB_ProduceRanking> NetCbProduceRanking;
  std::optional<Net_CB_Barrage> _Barrage;
  std::optional<Net_CB_InviteConfig> InviteConfig;

  // [SECTION] Balances and counters

  // The server's level, or the save record's while there is no system configuration. Setting
  // writes both (the configuration only when present).
  int CurLevel() const;
  void SetCurLevel(int value);
  // Answered questions; setting marks the save record dirty.
  int AnswerCount() const;
  void SetAnswerCount(int value);
  // Coins (coupon) and their yuan value: coins / 1000 (whole), / 100.
  int Coin() const;
  void SetCoin(int value);
  float Coin_RMB() const;
  // Levels passed today; a negative value stores 0.
  int UserDayLevel() const;
  void SetUserDayLevel(int value);
  // Cash in fen; writing stores the value truncated. Bogus_Convert is yuan.
  float Bogus() const;
  void SetBogus(float value);
  float Bogus_Convert() const;
  // Strength, never above the cap; reading a larger value stores the cap back.
  int Strength();
  void SetStrength(int value);
  // The passive-ad counter (the save record's _settlementRewardIndex); setting saves the record.
  int idiomConjCoinReward() const;
  void SetidiomConjCoinReward(int value);
  // Whether a passive ad is due after a coin reward (see the counter's rules in the source).
  bool IsPlayIdiomConjCoinRewardAD(bool isReset, bool isAddNumber);
  // More than `second` seconds of game time have passed since `timer`.
  static bool ClickBtn(double timer, double second);

  // [SECTION] Withdraw configurations (GL_PlayerData_Withdraw.cpp)

  // Sends WithDrawConfig for `type`; a non-null `action` replaces the pending callback of that
  // kind, which runs once on the reply, whether or not it parsed.
  void SendWithDrawConfig(EWithDrawType type, Action action = {});
  // Replaces the list of `type` with a reply that parses, and its target.
  void RefreshWithDrawConfig(EWithDrawType type, const std::string& json);
  // The target of a kind: the first offer with withDrawLimit above 0 (unchanged when none).
  void CalculateWithDrawTarget(EWithDrawType type);
  // The cached offer list of `type`, or null.
  const Net_CB_WithDrawList* GetWithDrawConfig(EWithDrawType type) const;
  // The current target of `type`, or null.
  Net_CB_WithDraw* GetWithDrawTarget(EWithDrawType type);
  // A DailyWithDraw target exists and Coin covers its coupon.
  bool IsEnoughCoin() const;
  // Sends LoginWithDrawConfig; a reply that parses replaces the login configuration and runs
  // `action` once.
  void SendLoginWithDraw(Action action);
  const Net_CB_LoginConfig* NetCbLoginConfig() const { return _NetCbLoginConfig ? &*_NetCbLoginConfig : nullptr; }

  // Fetches the withdraw growth now and every 3 s until a reply parses; that reply replaces
  // the configuration and runs `action` once (a later call replaces the action).
  void GetWithDrawGrowConfig(Action action);
  const Net_CB_WithDrawGrowConfig* WithDrawGrowConfig() const {
    return _WithDrawGrowConfig ? &*_WithDrawGrowConfig : nullptr;
  }

  // [SECTION] Video red packets (GL_PlayerData_VideoRedpack.cpp)

  // Gives the save record one cool-down slot per kind (six), -1 for new ones.
  void InitVideoRedpack();
  // The slot of `type` (local seconds from which it may be claimed again), -1 when out of range.
  double GetVideoRedpackCD(EVideoRedpackType type) const;
  // Slot of `type` = now + the cached configuration's intervalTime; marks the record dirty.
  void SetVideoRedpackCD(EVideoRedpackType type);
  // The cached configuration of `type`, or null.
  const Net_CB_VideoRed* GetVideoRedpackConfig(EVideoRedpackType type) const;
  // Sends VideoRedConfig for `type`; a non-null `action` replaces the pending callback, which
  // runs once on the reply, whether or not it parsed.
  void SendVideoRedpackConfig(EVideoRedpackType type, Action action = {});
  // Claims a video red packet of `type` (isView: after a watched ad); a reply that parses starts
  // the kind's cool-down, goes to `action`, and the kind's configuration is fetched again.
  void SendGetVideoRedpack(EVideoRedpackType type, bool isView, std::function<void(const Net_CB_VideoRedGet&)> action);

  // [SECTION] Milestones (GL_PlayerData_Milestone.cpp)

  // Keeps `action` (replacing an earlier one) and sends MilestoneConfig; see the source.
  void GetMilestoneConfig(Action action);
  const Net_CB_MilestoneConfigList* MilestoneConfig() const { return _milestoneConfig ? &*_milestoneConfig : nullptr; }
  // The index of the first milestone not claimed (status 1), -1 when none or no configuration;
  // `lastLevel` = the previous milestone's level, or lastGroupLevel for the first.
  int GetMilestoneInfo(int& lastLevel) const;
  // Claims milestone `id`; a reply goes to `action` as it came (the data's JSON).
  void DrawMilestone(int id, std::function<void(const std::string& json)> action);
  // Marks the milestone at `index` of the configuration claimed (status 1).
  void MarkMilestoneClaimed(int index);

  // [SECTION] Tasks (GL_PlayerData_Task.cpp)

  // Sends TaskConfig; `action` is kept only when none is pending (the first one wins). A reply
  // that parses replaces the task list, runs the pending action once and redraws the main
  // screen's task badge; one that does not parse leaves everything, the action still pending.
  void GetTaskConfig(Action action = {});
  const Net_CB_TaskConfig* TaskConfig() const { return _taskConfig ? &*_taskConfig : nullptr; }

  // [SECTION] New-player reward (stand-in until the sign-in pages land)

  // Asks for the new-player reward; logged, nothing is sent yet (docs/architecture.md).
  void GetNewPlayerReward(bool isActiveMainUp);

  // [SECTION] Clock-in and gold pig (stored by YS_NetLogic)

  std::optional<Net_CB_ClockinConfig> SigNetCbClockinConfig;
  std::optional<Net_CB_GoldenpigConfig> _goldenpig;

  // [SECTION] Log-in sequence (for tests and the start-up flow)

  // True once the configurations step of the log-in sequence has run its action.
  bool IsLoginDone() const { return _loginDone; }

private:
  // The sending halves of the repeating requests (their handlers are keyed by these members).
  void SendStartUp(Cmd cmd, std::function<void(const std::string&)> reply, std::function<void()> failedToo = {});
  void SendAppControl();
  void SendAppConfig();
  void SendPlayerControl();
  void SendGuestLoginRepeat();
  void SendSystemConfigRepeat();
  void CB_LoginGuest(const std::string& data);
  void CB_SystemConfigData(const std::string& data);
  void FirstRefresh();
  void ConfigurationsStep();
  bool StartupConfigurationsPresent() const;
  void CB_WithDrawConfig(EWithDrawType type, const std::string& data);
  void CB_VideoRedpackConfig(EVideoRedpackType type, const std::string& data);
  // Stores a WeChat profile and writes the record at once.
  void StoreWeChatProfile(const std::string& name, const std::string& icon, const std::string& code,
                          const std::string& url);

  // Fields in the documented order.
  std::optional<Net_CB_SystemConfig> _systemConfig;
  Action _loginWaitCallback;
  Action _loginCallback;
  std::function<void(int)> _appConfigCallback;
  Action _actionSendSystemConfig;
  AppControl _appControlConfig;
  Action _actionAppControl;
  std::optional<::PlayerControl> _playerControl;
  int _probability = 0;
  Action _actionPlayAd;
  int _maxStrength = 25;
  Action _actionProduceConfig;
  Action _actionProduceWithDrawHis;
  Action _actionProducePayslip;
  Action _actionProduceRanking;
  Action _actionBarrage;
  Action _actionInviteConfig;
  std::unique_ptr<PlayerCostState> _PlayerCostState;
  bool _hasAppControlReply = false;
  bool _loginDone = false;
  bool _guestLoginInFlight = false;
  bool _serverUnreachable = false;

  // Withdraw configurations, per kind.
  std::map<EWithDrawType, Net_CB_WithDrawList> _withDrawConfigList;
  std::map<EWithDrawType, Action> _withDrawCallbackList;
  std::map<EWithDrawType, Net_CB_WithDraw> _withDrawTarget;
  std::optional<Net_CB_LoginConfig> _NetCbLoginConfig;
  Action _actionLoginWithDraw;

  // Video red packets, per kind.
  std::map<EVideoRedpackType, Net_CB_VideoRed> _videoRedpackConfigList;
  std::map<EVideoRedpackType, Action> _videoRedpackCallbackList;

  // Milestones.
  std::optional<Net_CB_MilestoneConfigList> _milestoneConfig;
  Action _actionMilestoneConfig;
  std::function<void(const std::string&)> _actionDrawMilestone;

  // Withdraw growth.
  std::optional<Net_CB_WithDrawGrowConfig> _WithDrawGrowConfig;
  Action _actionWithDrawGrow;
  void SendWithDrawGrowConfig();

  // Tasks.
  std::optional<Net_CB_TaskConfig> _taskConfig;
  Action _actionTaskConfig;
};

#pragma once
// Stand-in until the player model lands: records the configuration requests the game root and
// the ad logic make, in order, so the boot, the main-state refresh and the ad follow-ups can be
// checked. It keeps what the replies would store for the ad logic to read: the system
// configuration with the player's cost tier, and the ad configuration's interstitial chance.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "net/records/Net_CB_AppConfig.h"
#include "net/records/Net_CB_MilestoneConfigList.h"
#include "net/records/Net_CB_TaskConfig.h"
#include "net/records/Net_CB_VideoRed.h"
#include "net/records/Net_CB_VideoRedGet.h"
#include "net/records/Net_CB_WithDrawGrowConfig.h"
#include "net/records/Net_CB_WithDraw.h"
#include "net/records/Net_CB_PlayAD.h"
#include "net/records/Net_CB_SystemConfig.h"
#include "net/records/PlayerControl.h"
#include "reward/EVideoRedpackType.h"
#include "sdk/PlayerCostState.h"
#include "withdraw/EWithDrawType.h"

class GL_PlayerData : public Singleton<GL_PlayerData> {
public:
  void InitVideoRedpack() { _requests.push_back("InitVideoRedpack"); }
  void SendWithDrawConfig(EWithDrawType type) {
    _requests.push_back("WithDrawConfig:" + std::to_string(static_cast<int>(type)));
  }
  void SendVideoRedpackConfig(EVideoRedpackType type, std::function<void()> action = {}) {
    _requests.push_back("VideoRedpackConfig:" + std::to_string(static_cast<int>(type)));
    if (action) action();
  }
  // The cached video red-packet configuration of a kind; null until its reply.
  const Net_CB_VideoRed* GetVideoRedpackConfig(EVideoRedpackType type) const {
    auto it = _videoRed.find(type);
    return it == _videoRed.end() ? nullptr : &it->second;
  }
  void SetVideoRedpackConfig(EVideoRedpackType type, const Net_CB_VideoRed& config) { _videoRed[type] = config; }
  // When the kind may be claimed again (local game seconds); -1 when never claimed.
  double GetVideoRedpackCD(EVideoRedpackType type) const {
    auto it = _videoRedCD.find(type);
    return it == _videoRedCD.end() ? -1 : it->second;
  }
  void SetVideoRedpackCDForTests(EVideoRedpackType type, double at) { _videoRedCD[type] = at; }
  // The milestone configuration; null until its reply.
  const Net_CB_MilestoneConfigList* MilestoneConfig() const { return _milestone ? &*_milestone : nullptr; }
  void SetMilestoneConfigForTests(const Net_CB_MilestoneConfigList& config) { _milestone = config; }
  // The first milestone not claimed, -1 when none; `lastLevel` the level before it.
  int GetMilestoneInfo(int& lastLevel) const {
    lastLevel = 0;
    if (!_milestone || !_milestone->mileposts) return -1;
    const auto& list = *_milestone->mileposts;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].status == 1) continue;
      lastLevel = i == 0 ? _milestone->lastGroupLevel : list[i - 1].level;
      return static_cast<int>(i);
    }
    return -1;
  }
  void SendSystemConfig() { _requests.push_back("SystemConfig"); }
  // Fetches the system configuration again; `getLayer` has no effect. Recorded, not sent.
  void GetSystemConfig(std::function<void()> /*action*/, bool /*getLayer*/) { _requests.push_back("GetSystemConfig"); }
  const std::vector<std::string>& RequestsForTests() const { return _requests; }

  // The last system configuration; null until the first reply.
  Net_CB_SystemConfig* SystemConfig() { return _systemConfig ? &*_systemConfig : nullptr; }
  // What a system-configuration reply stores: the record, and the cost tier (made on the first).
  void CB_SystemConfig(const Net_CB_SystemConfig& reply);
  // The player's ad-value tier; null until the first system configuration.
  const PlayerCostState* GetPlayerCostState() const { return _PlayerCostState.get(); }

  // The interstitial chance in parts of 10,000 (the ad configuration's screenRate).
  int Probability() const { return _probability; }
  // What an ad-configuration reply stores.
  void CB_PlayAdConfig(const Net_CB_PlayAD& reply) {
    CbPlayAd = reply;
    _probability = reply.screenRate;
  }
  Net_CB_PlayAD CbPlayAd;

  // [SECTION] Balances and level (what the quiz reads and credits; the server owns the numbers)

  // Coins: the system configuration's coupon (0 without one). Writing changes the local copy.
  int Coin() const { return _systemConfig ? _systemConfig->coupon : 0; }
  void SetCoin(int value) {
    if (_systemConfig) _systemConfig->coupon = value;
  }
  // Cash in fen (bogus); writing stores the value truncated to whole fen.
  float Bogus() const { return _systemConfig ? static_cast<float>(_systemConfig->bogus) : 0.f; }
  void SetBogus(float value) {
    if (_systemConfig) _systemConfig->bogus = static_cast<int>(value);
  }
  // Cash in yuan.
  float Bogus_Convert() const { return Bogus() / 100.f; }
  int Strength() const { return _systemConfig ? std::min(_systemConfig->strength, _maxStrength) : 0; }
  void SetStrength(int value) {
    if (_systemConfig) _systemConfig->strength = std::min(value, _maxStrength);
  }
  // The level the player is on: the server's userLevel, or the saved level without a configuration.
  int CurLevel() const;
  void SetCurLevel(int value);
  int UserDayLevel() const { return _systemConfig ? _systemConfig->userDayLevel : 0; }
  void SetUserDayLevel(int value) {
    if (_systemConfig) _systemConfig->userDayLevel = std::max(value, 0);
  }

  // [SECTION] Switches, counters and the quiz's requests (stand-ins until the player model lands)

  // The last application configuration and player control; null until their replies.
  std::optional<Net_CB_AppConfig> AppConfig;
  const PlayerControl* GetPlayerControlConfig() const { return _playerControl ? &*_playerControl : nullptr; }
  void SetPlayerControl(const PlayerControl& control) { _playerControl = control; }
  // The passive-ad counter of the level rewards (the save record's _settlementRewardIndex).
  int idiomConjCoinReward() const;
  void SetidiomConjCoinReward(int value);
  // Resets the passive-ad counter (isReset) or counts one more; false when the app configuration
  // turns passive ads off.
  bool IsPlayIdiomConjCoinRewardAD(bool isReset, bool isAddNumber);
  // The task list fetch; recorded, not sent: the list stays what tests set.
  void GetTaskConfig(std::function<void()> action = nullptr) {
    _requests.push_back("TaskConfig");
    if (action) action();
  }
  const Net_CB_TaskConfig* TaskConfig() const { return _taskConfig ? &*_taskConfig : nullptr; }
  void SetTaskConfigForTests(const Net_CB_TaskConfig& config) { _taskConfig = config; }
  // Claims a video red packet of `type` (after an ad when `isView`); recorded, not sent.
  void SendGetVideoRedpack(EVideoRedpackType type, bool isView, std::function<void(const Net_CB_VideoRedGet&)> action) {
    _requests.push_back("GetVideoRedpack:" + std::to_string(static_cast<int>(type)) + (isView ? ":1" : ":2"));
    _pendingVideoRedGet = std::move(action);
  }
  // Answers the last recorded claim (tests).
  void AnswerVideoRedpackForTests(const Net_CB_VideoRedGet& reply) {
    if (auto action = std::move(_pendingVideoRedGet)) action(reply);
  }
  // Claims milestone `id`; recorded, not sent.
  void DrawMilestone(int id, std::function<void(const std::string& json)> action) {
    _requests.push_back("DrawMilestone:" + std::to_string(id));
    _pendingMilestone = std::move(action);
  }
  void AnswerMilestoneForTests(const std::string& json) {
    if (auto action = std::move(_pendingMilestone)) action(json);
  }
  // Marks the milestone at `index` claimed in the cached configuration.
  void MarkMilestoneClaimed(int index) {
    if (_milestone && _milestone->mileposts && index >= 0 && index < static_cast<int>(_milestone->mileposts->size()))
      (*_milestone->mileposts)[static_cast<size_t>(index)].status = 1;
  }
  void GetMilestoneConfig(std::function<void()> action) {
    _requests.push_back("MilestoneConfig");
    if (action) action();
  }
  // Fetches that answer at once with what is cached (recorded).
  bool IsLoginWeChat() const { return false; }
  void GetProduceConfig(std::function<void()> action) {
    _requests.push_back("ProduceConfig");
    if (action) action();
  }
  void GetAppConfig(std::function<void(int)> action) {
    _requests.push_back("AppConfig");
    if (action) action(AppConfig ? AppConfig->isClean : 0);
  }
  void SendLoginWithDraw(std::function<void()> action) {
    _requests.push_back("LoginWithDraw");
    if (action) action();
  }
  void GetWithDrawGrowConfig(std::function<void()> action) {
    _requests.push_back("WithDrawGrowConfig");
    if (action) action();
  }
  const Net_CB_WithDrawGrowConfig* WithDrawGrowConfig() const { return _grow ? &*_grow : nullptr; }
  // The new-player reward request; recorded, not sent.
  void GetNewPlayerReward(bool isActiveMainUp) {
    _requests.push_back(std::string("NewPlayerReward:") + (isActiveMainUp ? "1" : "0"));
  }

  // The current withdraw target of a kind; null until its offer list arrived.
  Net_CB_WithDraw* GetWithDrawTarget(EWithDrawType type) {
    auto it = _withDrawTarget.find(type);
    return it == _withDrawTarget.end() ? nullptr : &it->second;
  }
  void SetWithDrawTarget(EWithDrawType type, const Net_CB_WithDraw& offer) { _withDrawTarget[type] = offer; }
  // True when the daily withdraw target exists and the coins reach its price.
  bool IsEnoughCoin() const {
    auto it = _withDrawTarget.find(EWithDrawType::DailyWithDraw);
    return it != _withDrawTarget.end() && Coin() >= it->second.coupon;
  }

private:
  int _maxStrength = 25;
  std::map<EWithDrawType, Net_CB_WithDraw> _withDrawTarget;
  std::map<EVideoRedpackType, Net_CB_VideoRed> _videoRed;
  std::map<EVideoRedpackType, double> _videoRedCD;
  std::optional<Net_CB_MilestoneConfigList> _milestone;
  std::optional<Net_CB_TaskConfig> _taskConfig;
  std::optional<Net_CB_WithDrawGrowConfig> _grow;
  std::function<void(const Net_CB_VideoRedGet&)> _pendingVideoRedGet;
  std::function<void(const std::string&)> _pendingMilestone;
  std::optional<PlayerControl> _playerControl;
  std::vector<std::string> _requests;
  std::optional<Net_CB_SystemConfig> _systemConfig;
  int _probability = 0;
  std::unique_ptr<PlayerCostState> _PlayerCostState;
};

#pragma once
// Stand-in until the player model lands: records the configuration requests the game root and
// the ad logic make, in order, so the boot, the main-state refresh and the ad follow-ups can be
// checked. It keeps what the replies would store for the ad logic to read: the system
// configuration with the player's cost tier, and the ad configuration's interstitial chance.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "net/records/Net_CB_AppConfig.h"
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
  void SendVideoRedpackConfig(EVideoRedpackType type) {
    _requests.push_back("VideoRedpackConfig:" + std::to_string(static_cast<int>(type)));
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
  const PlayerControl* GetPlayerControl() const { return _playerControl ? &*_playerControl : nullptr; }
  void SetPlayerControl(const PlayerControl& control) { _playerControl = control; }
  // The passive-ad counter of the level rewards (the save record's _settlementRewardIndex).
  int idiomConjCoinReward() const;
  void SetidiomConjCoinReward(int value);
  // Resets the passive-ad counter (isReset) or counts one more; false when the app configuration
  // turns passive ads off.
  bool IsPlayIdiomConjCoinRewardAD(bool isReset, bool isAddNumber);
  // The task list fetch; recorded, not sent.
  void GetTaskConfig(std::function<void()> action = nullptr) {
    _requests.push_back("TaskConfig");
    if (action) action();
  }
  // The new-player reward request; recorded, not sent.
  void GetNewPlayerReward(bool isActiveMainUp) {
    _requests.push_back(std::string("NewPlayerReward:") + (isActiveMainUp ? "1" : "0"));
  }

private:
  int _maxStrength = 25;
  std::optional<PlayerControl> _playerControl;
  std::vector<std::string> _requests;
  std::optional<Net_CB_SystemConfig> _systemConfig;
  int _probability = 0;
  std::unique_ptr<PlayerCostState> _PlayerCostState;
};

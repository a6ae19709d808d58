#pragma once
// Stand-in until the player model lands: records the configuration requests the game root and
// the ad logic make, in order, so the boot, the main-state refresh and the ad follow-ups can be
// checked. It keeps what the replies would store for the ad logic to read: the system
// configuration with the player's cost tier, and the ad configuration's interstitial chance.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "protocol/records/Net_CB_PlayAD.h"
#include "protocol/records/Net_CB_SystemConfig.h"
#include "protocol/EVideoRedpackType.h"
#include "sdk/PlayerCostState.h"
#include "protocol/EWithDrawType.h"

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

private:
  std::vector<std::string> _requests;
  std::optional<Net_CB_SystemConfig> _systemConfig;
  int _probability = 0;
  std::unique_ptr<PlayerCostState> _PlayerCostState;
};

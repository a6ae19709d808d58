#pragma once
// Stand-in until the clock-in requests land: the clock-in query answers at once; the doubled
// level reward is asked of the server for real.

#include <functional>
#include <optional>

#include "core/Singleton.h"
#include "net/records/Net_CB_GoldenpigConfig.h"
#include "net/records/Rewards.h"

class YS_NetLogic : public Singleton<YS_NetLogic> {
public:
  void SearchClockin(std::function<void()> callback) {
    if (callback) callback();
  }
  // Asks for the doubled reward of `level` (the one the player is on) while "NetLoading" covers
  // the screen; `endCb` gets the reply's first reward (nullopt when it carries none).
  void UpgradeDouble(int level, int type, std::function<void(std::optional<Rewards>)> endCb);
  // The gold-pig configuration; answers at once with an empty one.
  void GoldenpigConfig(std::function<void(const Net_CB_GoldenpigConfig&)> endCb) {
    if (endCb) endCb(Net_CB_GoldenpigConfig{});
  }
};

#pragma once
// Where the ad logic reaches parts of the game that are built elsewhere: the game root's state,
// the player model (ad configuration, counters, cost tier, configuration refresh) and the form
// registry. Boot sets each hook once; an unset hook reads as "nothing there" (no chance, no
// tier, GameMain false) and its action is skipped, so the ad logic also runs alone (tests, tools).
//
//   AdHooks::interstitialChance = [] { return GL_PlayerData::instance().ADConfig().screenRate; };
//   AdHooks::refreshSystemConfig = [] { GL_PlayerData::instance().GetSystemConfig(nullptr, false); };

#include <any>
#include <functional>
#include <string>

class PlayerCostState;

struct AdHooks {
  // True while the game root's state is GameMain (GL_Game.GameState).
  static inline std::function<bool()> isGameMain;
  // The interstitial chance after a rewarded ad, in 1/10000 (the PlayAd reply's screenRate).
  static inline std::function<int()> interstitialChance;
  // One more rewarded ad watched: the system configuration's viewAds goes up by one.
  static inline std::function<void()> countViewAd;
  // The player's ad-value tier; null until the first system-configuration reply.
  static inline std::function<const PlayerCostState*()> costState;
  // Fetches the system configuration again (GL_PlayerData.GetSystemConfig(null, false)).
  static inline std::function<void()> refreshSystemConfig;
  // Opens a form by name with its data (UI_Diplomats.ShowUI).
  static inline std::function<void(const std::string& form, std::any data)> showUI;

  static bool IsGameMain() { return isGameMain && isGameMain(); }
  static int InterstitialChance() { return interstitialChance ? interstitialChance() : 0; }
  static const PlayerCostState* CostTier() { return costState ? costState() : nullptr; }

  // Unsets every hook. Tests only.
  static void ResetForTests() {
    isGameMain = nullptr;
    interstitialChance = nullptr;
    countViewAd = nullptr;
    costState = nullptr;
    refreshSystemConfig = nullptr;
    showUI = nullptr;
  }
};

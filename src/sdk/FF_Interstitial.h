#pragma once
// The tap-count interstitial: every tenth finger release plays the low-value "AllDialog"
// interstitial; a level's red packet takes one tap back when the ad is due on the next release.
// Nothing feeds it taps: the game ships with the counter unattached, and calling Sweep on the
// touch tracker's releases turns it on.

#include "core/PersistentSingleton.h"

class FF_Interstitial : public PersistentSingleton<FF_Interstitial> {
public:
  // Releases counted before the interstitial plays on the next one.
  static constexpr int kTapsBeforeAd = 9;

  // Starts counting from 0 (boot).
  void Init();
  bool IsInitialized() const { return _initialized; }
  // One finger release: counts it; past kTapsBeforeAd it plays the interstitial and starts over.
  void Sweep();
  // A level's red packet was granted: one tap fewer when the next release would play the ad.
  void Minus();
  int OnclickTimes() const { return _onclickTimes; }

private:
  int _onclickTimes = 0;
  bool _initialized = false;
};

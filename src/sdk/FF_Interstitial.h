#pragma once
// Stand-in until the advertising system lands: the game root initialises it at boot.

#include "core/PersistentSingleton.h"

class FF_Interstitial : public PersistentSingleton<FF_Interstitial> {
public:
  void Init() { _initialized = true; }
  bool IsInitialized() const { return _initialized; }

private:
  bool _initialized = false;
};

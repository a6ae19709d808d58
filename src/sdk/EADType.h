#pragma once
// Kinds of ads, as the SDK numbers them.

enum class EADType : int {
  None = 0,
  Reward = 1,
  Interstitial = 2,
  Native = 3,
  Banner = 4,
  Splash = 5,
};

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

// The member's name ("Reward"); "None" for a value outside the enum.
inline const char* to_string(EADType type) {
  switch (type) {
    case EADType::Reward: return "Reward";
    case EADType::Interstitial: return "Interstitial";
    case EADType::Native: return "Native";
    case EADType::Banner: return "Banner";
    case EADType::Splash: return "Splash";
    case EADType::None: break;
  }
  return "None";
}

#include "save/EPrefsKey.h"

std::string to_string(EPrefsKey key) {
  // Shared numbers resolve to the first member declared with them.
  switch (static_cast<int>(key)) {
    case 0: return "IsAgreeGDPR";
    case 1: return "IsFCM";
    case 2: return "CoreData";
    case 3: return "IsReceiveNewPlayer";
  }
  return std::to_string(static_cast<int>(key));
}

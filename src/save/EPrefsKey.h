#pragma once
// Keys of the preference store. Two pairs share a number, and so share one stored entry: a value
// is stored under the name of the first member declared with its number (see to_string).

#include <string>

enum class EPrefsKey : int {
  IsAgreeGDPR = 0,    // 1 once the privacy notice was accepted
  IsWeChatLogIn = 0,  // same entry as IsAgreeGDPR
  IsFCM = 1,          // 1 once the real-name check was passed
  IsOpenLogToTool = 1,  // same entry as IsFCM: the log-tool switch
  CoreData = 2,       // the save record as JSON text
  IsReceiveNewPlayer = 3,  // 1 once the new-player reward was received
};

// The stored key name: "IsAgreeGDPR", "IsFCM", "CoreData", "IsReceiveNewPlayer"; the number as
// text for a value outside the enum.
std::string to_string(EPrefsKey key);

#pragma once
// Stand-in until the form registry lands: initialised at boot, it subscribes to game-state
// changes as the registry will and remembers the last state it heard.

#include "core/EGameState.h"
#include "core/EventParam.h"
#include "core/Singleton.h"

namespace SUIFW {

class UI_Diplomats : public Singleton<UI_Diplomats> {
public:
  void Init();
  EGameState LastStateHeard() const { return _lastState; }
  bool IsInitialized() const { return _initialized; }

private:
  void OnGameState(EventParamPtr param);
  bool _initialized = false;
  EGameState _lastState = EGameState::None;
};

}  // namespace SUIFW

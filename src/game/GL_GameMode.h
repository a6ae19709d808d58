#pragma once
// Base of a game mode: the level's state machine and the hooks a mode fills in. Setting the state
// to a new value runs the hook of that state (Playing, Fail, SettleWait, Settle2); the other states
// only record it. A mode may also store a state directly, without running its hook.

#include <memory>

#include "protocol/records/Rewards.h"

class Timer;

class GL_GameMode {
public:
  enum class ELevelState : int {
    None = 0,
    WaitStar = 1,
    BeforeGame = 2,
    Playing = 3,
    Reviveing = 4,
    Fail = 5,
    SettleAnimation = 6,
    SettleWait = 7,
    Settle1 = 8,
    Settle2 = 9,
  };

  GL_GameMode();
  virtual ~GL_GameMode();
  GL_GameMode(const GL_GameMode&) = delete;
  GL_GameMode& operator=(const GL_GameMode&) = delete;

  // [SECTION] Hooks (empty here)
  virtual void Init() {}
  virtual void DoUpdate(float /*dt*/) {}
  virtual void DoFail() {}
  virtual void DoSettleWait() {}
  virtual void DoSettle() {}
  virtual void DoCheck() {}
  virtual void DoPlaying() {}
  virtual void Tip() {}
  virtual void Clear() {}

  // [SECTION] State
  ELevelState LevelState() const { return _levelState; }
  // A new value is remembered (the old one in LastLevelState) and its hook runs; the same value
  // again does nothing.
  void SetLevelState(ELevelState value);
  ELevelState LastLevelState() const { return _lastLevelState; }
  int Timer() const { return _timer; }
  ::Timer* CountDown() const { return _countDown.get(); }
  // The reward of the last settlement (zero-valued before one).
  const Rewards& CurRewards() const { return _curRewards; }

protected:
  ELevelState _levelState = ELevelState::None;
  ELevelState _lastLevelState = ELevelState::None;
  int _timer = 60;  // kept as the mode has it; the quiz has no time limit
  Rewards _curRewards;
  std::unique_ptr<::Timer> _countDown;  // no countdown runs in the quiz
};

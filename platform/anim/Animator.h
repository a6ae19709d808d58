#pragma once
// A minimal state machine over clips: each state plays one clip; triggers move between states
// along transitions; a state can name the state that follows when its play-once clip ends.
// Entering a state starts its clip from the start. The machine enters its default state each
// time it is enabled, and advances in the animation phase. Switching the component off
// (SetEnabled(false)) freezes it where it is, leaving the pose to whatever else drives it.
//
//   animator->AddState("Normal", normalClip);
//   animator->AddState("Pressed", pressedClip, "Normal");   // back to Normal when it ends
//   animator->AddTransition("*", "Press", "Pressed");
//   animator->SetTrigger("Press");

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipBinding.h"

namespace platform {

class Animator : public Copyable<Animator> {
public:
  Animator() = default;

  // [SECTION] States

  // Adds (or replaces) state `name` playing `clip`; `next` is entered when a play-once clip
  // ends (empty: stay on the last pose). The first state added is the default state.
  void AddState(std::string name, AnimationClip clip, std::string next = "");
  bool HasState(std::string_view name) const;
  // State names in the order they were added.
  std::vector<std::string> StateNames() const;
  const std::string& DefaultState() const { return _defaultState; }
  void SetDefaultState(std::string name) { _defaultState = std::move(name); }
  // Trigger `trigger` moves from state `from` ("*": any state) to state `to`.
  void AddTransition(std::string from, std::string trigger, std::string to);

  // [SECTION] Driving

  // Enters `state` now, starting its clip from the start; false (logged) when there is none.
  bool Play(std::string_view state);
  // Sets `trigger`; the next animation phase follows the first transition from the current state
  // that it fires and clears it. A trigger no transition takes stays set until ResetTrigger.
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerSet(std::string_view trigger) const;
  // The state being played ("" before the first one is entered).
  const std::string& CurrentState() const;
  bool IsInState(std::string_view state) const { return CurrentState() == state; }
  // Seconds played of the current state's clip over its length (see Animation::NormalizedTime).
  float NormalizedTime() const;
  // Advance with real time instead of scaled time.
  bool UnscaledTime() const { return _unscaled; }
  void SetUnscaledTime(bool on) { _unscaled = on; }

  // [SECTION] Engine

  void OnEnable() override;
  void OnDisable() override;
  // Takes pending triggers, then advances the current state by `dt` (the animation phase calls it).
  void Advance(float dt);

private:
  struct State {
    std::string name;
    AnimationClip clip;
    std::string next;
  };
  struct Transition {
    std::string from, trigger, to;
  };
  int IndexOf(std::string_view state) const;
  void Enter(int state);
  void ApplyAt(float clipTime);

  std::vector<State> _states;
  std::vector<Transition> _transitions;
  std::vector<std::string> _triggers;  // pending, in the order they were set
  std::string _defaultState;
  int _current = -1;
  float _time = 0;
  int _loops = 0;
  bool _ended = false;  // a play-once clip reached its end
  bool _unscaled = false;
  ClipBinding _binding;
};

}  // namespace platform

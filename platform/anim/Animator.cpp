/*
 * Runs clips as states. Advance first tries the pending triggers and stops there when one moves
 * the machine; otherwise it adds dt and poses the object by the clip's wrap mode. Play, OnEnable,
 * a trigger and the end of a play-once clip all go through Enter, which resets the timing and
 * writes the first pose. The states share one ClipBinding, rebound when the clip to show changes.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/Time.h"
#include "platform/anim/FrameList.h"

namespace platform {

namespace {
FrameList<Animator>& Active() {
  static FrameList<Animator> list(FramePhase::Animation, "animators", [](Animator& a) {
    a.Advance(a.UnscaledTime() ? Time::UnscaledDeltaTime() : Time::DeltaTime());
  });
  return list;
}
const std::string kNoState;
}  // namespace

// [SECTION] States

void Animator::AddState(std::string name, AnimationClip clip, std::string next) {
  if (_defaultState.empty()) _defaultState = name;
  // Needed for a replaced clip too: it keeps its address, so IsBoundTo would still accept targets
  // made from the old curves.
  _binding.Clear();  // the state list may move in memory
  if (int i = IndexOf(name); i >= 0) {
    _states[i].clip = std::move(clip);
    _states[i].next = std::move(next);
    return;
  }
  _states.push_back(State{std::move(name), std::move(clip), std::move(next)});
}

bool Animator::HasState(std::string_view name) const { return IndexOf(name) >= 0; }

std::vector<std::string> Animator::StateNames() const {
  std::vector<std::string> names;
  for (const State& s : _states) names.push_back(s.name);
  return names;
}

void Animator::AddTransition(std::string from, std::string trigger, std::string to) {
  _transitions.push_back(Transition{std::move(from), std::move(trigger), std::move(to)});
}

// [SECTION] Driving

bool Animator::Play(std::string_view state) {
  int i = IndexOf(state);
  if (i < 0) {
    Log::Warning(Cat("Animator on '", GetGameObject() ? GetGameObject()->Path() : std::string("?"),
                     "': no state '", state, "' to play"));
    return false;
  }
  Enter(i);
  return true;
}

void Animator::SetTrigger(std::string_view trigger) {
  // A trigger set twice before it is taken is pending once, at its first place in the order.
  if (!IsTriggerSet(trigger)) _triggers.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
  std::erase_if(_triggers, [&](const std::string& t) { return t == trigger; });
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
  return std::find(_triggers.begin(), _triggers.end(), trigger) != _triggers.end();
}

const std::string& Animator::CurrentState() const { return _current >= 0 ? _states[_current].name : kNoState; }

float Animator::NormalizedTime() const {
  if (_current < 0) return 0;
  const float length = _states[_current].clip.Length();
  if (length <= 0) return 1;
  // Two whole loops plus 0.5 s of a 2 s clip give 2.25.
  return static_cast<float>(_loops) + _time / length;
}

// [SECTION] Engine

void Animator::OnEnable() {
  Active().Add(this);
  // Enter poses the object right away. Triggers still pending from before a disable are kept and
  // tried at the next Advance.
  if (int i = IndexOf(_defaultState); i >= 0) Enter(i);
}

void Animator::OnDisable() { Active().Remove(this); }

void Animator::Advance(float dt) {
  // Triggers first, in the order they were set; the first one a transition takes wins.
  for (size_t t = 0; t < _triggers.size(); ++t) {
    const std::string& from = CurrentState();
    auto it = std::find_if(_transitions.begin(), _transitions.end(), [&](const Transition& tr) {
      return tr.trigger == _triggers[t] && (tr.from == "*" || tr.from == from);
    });
    if (it == _transitions.end()) continue;
    const int to = IndexOf(it->to);
    // Erasing shifts the list under index t, so both paths below must leave the loop. When the
    // target state is missing, the trigger is spent and the current state still advances this
    // frame.
    _triggers.erase(_triggers.begin() + static_cast<long>(t));
    if (to < 0) {
      Log::Warning(Cat("Animator on '", GetGameObject()->Path(), "': transition to missing state '", it->to, "'"));
      break;
    }
    Enter(to);
    return;  // the new state starts at its first pose this frame
  }
  if (_current < 0 || _ended) return;
  const State& state = _states[_current];
  const float length = state.clip.Length();
  _time += dt;
  switch (state.clip.Wrap()) {
    case WrapMode::Once:
      if (_time < length) {
        ApplyAt(_time);
        break;
      }
      // Time past the end is dropped: the following state starts at 0, not at the overshoot. A
      // clip of length 0 ends here on its first advance.
      _time = length;
      _ended = true;  // the last pose is written once, then left alone
      ApplyAt(length);
      if (!state.next.empty()) {
        if (int next = IndexOf(state.next); next >= 0) {
          Enter(next);
        } else {
          Log::Warning(Cat("Animator on '", GetGameObject()->Path(), "': state '", state.name,
                           "' is followed by missing state '", state.next, "'"));
        }
      }
      break;
    case WrapMode::Loop:
      // With length 2, _time 1.9 and dt 0.5, the sum 2.4 becomes 0.4 with one more loop counted.
      WrapLoopTime(_time, length, _loops);
      ApplyAt(_time);
      break;
    // _time itself runs on, so 1.25 s into a 0.5 s clip the end pose shows and NormalizedTime
    // gives 2.5.
    case WrapMode::ClampForever: ApplyAt(std::min(_time, length)); break;
  }
}

int Animator::IndexOf(std::string_view state) const {
  for (size_t i = 0; i < _states.size(); ++i)
    if (_states[i].name == state) return static_cast<int>(i);
  return -1;
}

void Animator::Enter(int state) {
  _current = state;
  _ended = false;
  _time = 0;
  _loops = 0;
  ApplyAt(0);
}

void Animator::ApplyAt(float clipTime) {
  const AnimationClip* clip = &_states[_current].clip;
  // Callers make sure _current is a valid index. Children are looked up only when the clip or
  // object changes, so a child added later is not picked up until the next Bind.
  if (!_binding.IsBoundTo(clip, GetGameObject())) _binding.Bind(clip, GetGameObject());
  _binding.Apply(clipTime);
}

}  // namespace platform

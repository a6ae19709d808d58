#pragma once
// The open and close animation of a form: two clips of the Animation on the same object, named
// on the template (showAnimationName, hideAnimationName). A play stops the play still running,
// plays the clip from its start, waits its length frame by frame and then runs the completion;
// a stopped play never runs its completion, so a form shown again while it hides stays shown.
// A missing clip (or a missing Animation) runs the completion at once.

#include <functional>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace platform {
class Animation;
}

namespace SUIFW {

class BaseUIForm;

class UI_Animator : public platform::Copyable<UI_Animator> {
public:
  std::string showAnimationName;
  std::string hideAnimationName;

  // Plays the show clip, then runs `callback` (at once when there is no such clip).
  void DoShowPlay(std::function<void()> callback, BaseUIForm* form);
  // Plays the hide clip, then runs `callback` and clears the form's pending hide.
  void DoHidePlay(std::function<void()> callback, BaseUIForm* form);
  // Stops the running play without its completion.
  void StopPlay();

  // Clip lengths in seconds, looked up on first use and kept; 0 when the clip is missing.
  float ShowLength();
  float HideLength();
  bool IsAnimating() const { return _isAnimating; }
  // Whether the last play asked for was the show clip.
  bool IsShow() const { return _isShow; }

private:
  platform::Animation* Anim();
  bool HasClip(const std::string& name, std::optional<bool>& cache);
  float Length(const std::string& name, float& cache);
  void Play(const std::string& clip, bool hasClip, float length, std::function<void()> callback,
            platform::Weak<BaseUIForm> form, bool isHide);
  platform::Routine Run(float length, std::function<void()> callback, platform::Weak<BaseUIForm> form, bool isHide);

  bool _isAnimating = false;
  bool _isShow = false;
  float _showLength = -1;  // -1: not looked up yet
  float _hideLength = -1;
  std::optional<bool> _hasShow;
  std::optional<bool> _hasHide;
  platform::RoutineHandle _routine;
  platform::Weak<platform::Animation> _animation;
  bool _animationSearched = false;
};

}  // namespace SUIFW

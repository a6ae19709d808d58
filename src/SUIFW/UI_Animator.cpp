/*
 * Plays a show or hide clip and runs a completion once the clip's length has elapsed. DoShowPlay
 * and DoHidePlay resolve the clip through cached lookups and pass it to Play, which either
 * completes at once or starts the Run routine that counts the time down. The form is held weakly,
 * so one destroyed during the wait is skipped.
 */
#include "SUIFW/UI_Animator.h"

#include "SUIFW/BaseUIForm.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/anim/Animation.h"

namespace SUIFW {

using platform::Animation;

Animation* UI_Animator::Anim() {
  if (!_animationSearched) {
    // Set even when nothing is found, so an Animation added later is not picked up.
    _animationSearched = true;
    Animation* a = GetGameObject()->GetComponent<Animation>();
    if (!a) a = GetGameObject()->GetComponentInChildren<Animation>(true);
    _animation = platform::Weak<Animation>(a);
  }
  return _animation.Get();
}

bool UI_Animator::HasClip(const std::string& name, std::optional<bool>& cache) {
  if (!cache) cache = !name.empty() && Anim() && Anim()->HasClip(name);
  return *cache;
}

float UI_Animator::Length(const std::string& name, float& cache) {
  if (cache < 0) {
    Animation* a = Anim();
    cache = (a && !name.empty() && a->HasClip(name)) ? a->ClipLength(name) : 0;
  }
  return cache;
}

float UI_Animator::ShowLength() { return Length(showAnimationName, _showLength); }
float UI_Animator::HideLength() { return Length(hideAnimationName, _hideLength); }

void UI_Animator::DoShowPlay(std::function<void()> callback, BaseUIForm* form) {
  _isShow = true;
  Play(showAnimationName, HasClip(showAnimationName, _hasShow), ShowLength(), std::move(callback),
       platform::Weak<BaseUIForm>(form), false);
}

void UI_Animator::DoHidePlay(std::function<void()> callback, BaseUIForm* form) {
  _isShow = false;
  Play(hideAnimationName, HasClip(hideAnimationName, _hasHide), HideLength(), std::move(callback),
       platform::Weak<BaseUIForm>(form), true);
}

void UI_Animator::StopPlay() {
  StopRoutine(_routine);
  _routine = {};
  _isAnimating = false;
}

void UI_Animator::Play(const std::string& clip, bool hasClip, float length, std::function<void()> callback,
                       platform::Weak<BaseUIForm> form, bool isHide) {
  // Comes before the clip check, so a missing clip still cancels the older play's completion.
  StopPlay();
  if (!hasClip) {
    if (callback) callback();
    if (isHide)
      if (BaseUIForm* f = form.Get()) f->ClearHide();
    return;
  }
  Anim()->Play(clip);
  _isAnimating = true;
  _routine = StartRoutine(Run(length, std::move(callback), form, isHide));
}

platform::Routine UI_Animator::Run(float length, std::function<void()> callback, platform::Weak<BaseUIForm> form,
                                   bool isHide) {
  float left = length;
  // With a length of 0.5 and frames of 0.2, left goes 0.3, 0.1, -0.1 and the completion runs on
  // the third frame.
  while (left > 0) {
    co_await platform::NextFrame{};
    left -= platform::Time::DeltaTime();
  }
  // Cleared before the callback, which may start another play that sets it again.
  _isAnimating = false;
  // The completion may deactivate the form, which stops this routine: it ends right after.
  if (callback) callback();
  if (isHide)
    if (BaseUIForm* f = form.Get()) f->ClearHide();
}

}  // namespace SUIFW

/*
 * Runs an image sequence or an animation clip against a play clock. Enabling adds the player to a
 * shared list whose per-frame callback calls Advance, which moves the clock and then shows a
 * frame, loops or finishes. A clip is moved by its own Animation component; here only its length
 * is timed.
 */
#include "platform/anim/VideoPlayer.h"

#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/Time.h"
#include "platform/anim/Animation.h"
#include "platform/anim/FrameList.h"

namespace platform {

namespace {
FrameList<VideoPlayer>& Active() {
  static FrameList<VideoPlayer> list(FramePhase::Animation, "videos", [](VideoPlayer& v) {
    v.Advance(v.UnscaledTime() ? Time::UnscaledDeltaTime() : Time::DeltaTime());
  });
  return list;
}
}  // namespace

// [SECTION] Source

void VideoPlayer::SetImageSequence(std::vector<std::string> frames, float fps) {
  _frames = std::move(frames);
  _fps = fps;
  _clip.clear();
  _childPath.clear();
}

// Each source setter clears the other source, so an empty _clip means the sequence is in use.
void VideoPlayer::SetAnimatedClip(std::string childPath, std::string clip) {
  _childPath = std::move(childPath);
  _clip = std::move(clip);
  _frames.clear();
  _fps = 0;
}

float VideoPlayer::Length() const {
  if (_length > 0) return _length;
  if (!_clip.empty()) {
    const Animation* anim = ClipAnimation();
    const AnimationClip* clip = anim ? anim->GetClip(_clip) : nullptr;
    // A missing clip gives 0, so without a set length the play ends on the first Advance.
    return clip ? clip->Length() : 0;
  }
  return _fps > 0 ? static_cast<float>(_frames.size()) / _fps : 0;
}

// [SECTION] Playing

void VideoPlayer::Play() {
  _playing = true;
  _time = 0;
  // No frame has index -1, so ShowFrame reports the first frame even on a replay.
  _shownFrame = -1;
  StartSource(true);
  ShowFrame();
}

void VideoPlayer::Stop() {
  if (Animation* anim = ClipAnimation(); anim && !_clip.empty()) anim->Stop(_clip);
  _playing = false;
  _time = 0;
}

int VideoPlayer::FrameIndex() const {
  if (_frames.empty() || _fps <= 0) return 0;
  const int n = static_cast<int>(_frames.size());
  const int i = static_cast<int>(std::floor(_time * _fps));
  // A set length can outlast the sequence: with 4 frames at 2 fps, 2.5 s gives index 5, shown as 1
  // when looping, else held at 3.
  return _loop ? i % n : std::min(i, n - 1);
}

std::string VideoPlayer::CurrentFrame() const { return _frames.empty() ? std::string() : _frames[FrameIndex()]; }

// [SECTION] Engine

void VideoPlayer::OnEnable() {
  Active().Add(this);
  if (_playOnEnable) Play();
}

// _playing and _time stay as they are, so enabling again resumes the play.
void VideoPlayer::OnDisable() { Active().Remove(this); }

void VideoPlayer::Advance(float dt) {
  if (!_playing) return;
  const float length = Length();
  _time += dt;
  if (_time < length) {
    ShowFrame();
    return;
  }
  if (_loop && length > 0) {
    // Keeps the overshoot: 2.1 s into a 2 s loop continues at 0.1 s.
    _time = std::fmod(_time, length);
    StartSource(false);
    ShowFrame();
    return;
  }
  _time = std::max(length, 0.0f);
  _playing = false;
  ShowFrame();
  // Moved out first, so the callback can set a new one or call Play.
  if (auto done = std::move(_onFinished)) {
    _onFinished = nullptr;
    done();
  }
}

Animation* VideoPlayer::ClipAnimation() const {
  GameObject* self = GetGameObject();
  if (!self) return nullptr;
  GameObject* node = _childPath.empty() ? self : self->Find(_childPath);
  return node ? node->GetComponent<Animation>() : nullptr;
}

void VideoPlayer::StartSource(bool report) {
  if (_clip.empty()) {
    if (_frames.empty() && report)
      Log::Warning(Cat("VideoPlayer on '", GetGameObject() ? GetGameObject()->Path() : std::string("?"),
                       "': nothing to show; set an image sequence or a clip"));
    return;
  }
  Animation* anim = ClipAnimation();
  if (!anim || !anim->HasClip(_clip)) {
    if (report)
      Log::Warning(Cat("VideoPlayer on '", GetGameObject() ? GetGameObject()->Path() : std::string("?"),
                         "': no Animation with clip '", _clip, "' at '", _childPath, "'; playing its length blank"));
    return;
  }
  anim->Play(_clip);
}

void VideoPlayer::ShowFrame() {
  if (_frames.empty()) return;
  const int i = FrameIndex();
  if (i == _shownFrame) return;
  _shownFrame = i;
  if (auto* image = GetGameObject()->GetComponent<Image>()) image->SetSpritePath(_frames[i]);
  if (_onFrameChanged) _onFrameChanged(_frames[i]);
}

}  // namespace platform

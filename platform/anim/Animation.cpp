/*
 * Plays one clip at a time on the component's object. Play selects a clip by index and shows its
 * first pose; the frame list then calls Advance on enabled components, which moves the time
 * according to the clip's wrap mode and writes the pose through ApplyAt. The binding used there
 * refers to a clip inside the clip vector, so AddClip and RemoveClip clear it before they change
 * the vector.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/Time.h"
#include "platform/anim/FrameList.h"

namespace platform {

namespace {
FrameList<Animation>& Active() {
  static FrameList<Animation> list(FramePhase::Animation, "animations", [](Animation& a) {
    a.Advance(a.UnscaledTime() ? Time::UnscaledDeltaTime() : Time::DeltaTime());
  });
  return list;
}
}  // namespace

// [SECTION] Clips

void Animation::AddClip(AnimationClip clip) {
  if (_defaultClip.empty()) _defaultClip = clip.Name();
  _binding.Clear();  // the clip list may move in memory
  // A clip of the same name is replaced in place, which keeps names unique and the current index
  // valid. Replacing the current clip stops it, as its time belonged to the old one.
  if (int i = IndexOf(clip.Name()); i >= 0) {
    _clips[i] = std::move(clip);
    if (i == _current) _playing = false;
    return;
  }
  _clips.push_back(std::move(clip));
}

bool Animation::RemoveClip(std::string_view name) {
  int i = IndexOf(name);
  if (i < 0) return false;
  // Erasing shifts later clips down, so the bound address could come to hold a different clip.
  _binding.Clear();
  if (i == _current) {
    _current = -1;
    _playing = false;
  } else if (i < _current) {
    // Follows the shift: with clip 2 current, removing clip 0 makes it clip 1, and it plays on.
    --_current;
  }
  _clips.erase(_clips.begin() + i);
  return true;
}

bool Animation::HasClip(std::string_view name) const { return IndexOf(name) >= 0; }

// The pointer is good only until the next AddClip or RemoveClip.
const AnimationClip* Animation::GetClip(std::string_view name) const {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &_clips[i];
}

std::vector<std::string> Animation::ClipNames() const {
  std::vector<std::string> names;
  for (const AnimationClip& c : _clips) names.push_back(c.Name());
  return names;
}

float Animation::ClipLength(std::string_view name) const {
  if (const AnimationClip* c = GetClip(name)) return c->Length();
  Log::Warning(Cat("Animation on '", GetGameObject() ? GetGameObject()->Path() : std::string("?"),
                   "': no clip '", name, "' to measure"));
  return 0;
}

// [SECTION] Playing

bool Animation::Play() {
  if (_defaultClip.empty()) {
    Log::Warning(Cat("Animation on '", GetGameObject() ? GetGameObject()->Path() : std::string("?"),
                     "': Play without a clip; add one first"));
    return false;
  }
  return Play(_defaultClip);
}

// Starts from the beginning even if this clip is already playing. The pose at time 0 is applied at
// once, without waiting for the next Advance.
bool Animation::Play(std::string_view name) {
  int i = IndexOf(name);
  if (i < 0) {
    Log::Warning(Cat("Animation on '", GetGameObject() ? GetGameObject()->Path() : std::string("?"),
                     "': no clip '", name, "' to play (clips: ", _clips.size(), ")"));
    return false;
  }
  _current = i;
  _playing = true;
  _time = 0;
  _loops = 0;
  ApplyAt(0);
  return true;
}

// Rewinds the time but applies no pose, so the object keeps the one it last had.
void Animation::Stop() {
  _playing = false;
  _time = 0;
  _loops = 0;
}

void Animation::Stop(std::string_view name) {
  if (_current >= 0 && _clips[_current].Name() == name) Stop();
}

bool Animation::IsPlaying(std::string_view name) const {
  return _playing && _current >= 0 && _clips[_current].Name() == name;
}

// Whole loops plus the fraction of the current one: 1 loop and 0.5 seconds into a 2 second clip
// give 1.25. A clip without length is answered separately to avoid dividing by zero.
float Animation::NormalizedTime(std::string_view name) const {
  if (_current < 0 || _clips[_current].Name() != name) return 0;
  const float length = _clips[_current].Length();
  if (length <= 0) return (_playing || _time > 0) ? 1.0f : 0.0f;
  return static_cast<float>(_loops) + _time / length;
}

std::string Animation::CurrentClip() const { return _current >= 0 ? _clips[_current].Name() : std::string(); }

bool Animation::Sample(std::string_view name, float time) {
  int i = IndexOf(name);
  if (i < 0) return false;
  // A separate binding leaves the playing clip, its time and its own binding untouched.
  ClipBinding binding;
  binding.Bind(&_clips[i], GetGameObject());
  binding.Apply(time);
  return true;
}

// [SECTION] Engine

void Animation::OnEnable() {
  Active().Add(this);
  if (_playAutomatically && !_defaultClip.empty()) Play();
}

// Leaves the playing flag and time alone, so a clip cut off here continues from the same point
// when enabled again, unless OnEnable restarts the default clip.
void Animation::OnDisable() { Active().Remove(this); }

void Animation::Advance(float dt) {
  if (!_playing || _current < 0) return;
  const AnimationClip& clip = _clips[_current];
  const float length = clip.Length();
  _time += dt;
  switch (clip.Wrap()) {
    case WrapMode::Once:
      if (_time >= length) {
        // Lands exactly on the last pose: at 0.9 of a 1 second clip, a dt of 0.2 gives 1.1, which
        // is cut to 1.
        _time = length;
        _playing = false;
      }
      ApplyAt(_time);
      break;
    case WrapMode::Loop:
      WrapLoopTime(_time, length, _loops);
      ApplyAt(_time);
      break;
    case WrapMode::ClampForever:
      // Counts on past the end (NormalizedTime above 1) but holds the last pose.
      ApplyAt(std::min(_time, length));
      break;
  }
}

size_t Animation::ActiveCount() { return Active().Count(); }

int Animation::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < _clips.size(); ++i)
    if (_clips[i].Name() == name) return static_cast<int>(i);
  return -1;
}

// Needs a valid current index. It binds again only when the clip or object differs from the bound
// one, so most frames just apply the pose.
void Animation::ApplyAt(float clipTime) {
  const AnimationClip* clip = &_clips[_current];
  if (!_binding.IsBoundTo(clip, GetGameObject())) _binding.Bind(clip, GetGameObject());
  _binding.Apply(clipTime);
}

}  // namespace platform

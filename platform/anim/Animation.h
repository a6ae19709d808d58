#pragma once
// Plays named clips on its object (and the object's children): one clip at a time, restarted
// from its start by every Play. Clips advance in the animation phase of the frame, after
// Update and routines, so a Play from Update shows its first pose in the same frame.
//
// Timing: a clip played before a frame has advanced by that frame's dt at the end of it, so
// after Play and n frames of dt its time is n * dt. Scaled time by default (stops while the
// time scale is 0); SetUnscaledTime(true) for animations that run while the game is paused.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipBinding.h"

namespace platform {

class Animation : public Copyable<Animation> {
public:
  Animation() = default;

  // [SECTION] Clips

  // Adds `clip`; a clip of the same name is replaced in its place. The first clip added is the
  // default clip unless another is set.
  void AddClip(AnimationClip clip);
  // Removes the clip (stopping it when it plays); false when there is none of that name.
  bool RemoveClip(std::string_view name);
  bool HasClip(std::string_view name) const;
  // The clip named `name`, or null.
  const AnimationClip* GetClip(std::string_view name) const;
  // Clip names in the order they were added (forms look for the first whose name contains "idle").
  std::vector<std::string> ClipNames() const;
  size_t ClipCount() const { return _clips.size(); }
  // The clip's length in seconds; 0 and a warning when there is no such clip.
  float ClipLength(std::string_view name) const;
  // The clip Play() and play-automatically start (the first clip unless set).
  const std::string& DefaultClip() const { return _defaultClip; }
  void SetDefaultClip(std::string name) { _defaultClip = std::move(name); }

  // [SECTION] Playing

  // Plays the default clip from its start; false (logged) when there is none.
  bool Play();
  // Plays `name` from its start, stopping any other clip, and shows its first pose now. Playing
  // the clip that is already playing restarts it. False (logged) when there is no such clip.
  bool Play(std::string_view name);
  // Stops the playing clip where it is; its time goes back to 0.
  void Stop();
  // Stops `name` if it is the current clip.
  void Stop(std::string_view name);
  // True while some clip plays (a clamp-forever clip keeps playing at its end).
  bool IsPlaying() const { return _playing; }
  // True while `name` plays.
  bool IsPlaying(std::string_view name) const;
  // Seconds played of `name` over its length: 0 at its start and when it is not the current clip,
  // 1 once a play-once clip has ended; loop and clamp-forever clips keep counting past 1
  // (2.25 = a quarter into the third loop).
  float NormalizedTime(std::string_view name) const;
  // The current clip ("" when none was played since the last Stop or removal).
  std::string CurrentClip() const;
  // Poses the object as `name` is at `time` seconds, without playing it; false when absent.
  bool Sample(std::string_view name, float time);

  // [SECTION] Options

  // Play the default clip each time the component becomes enabled and active.
  bool PlayAutomatically() const { return _playAutomatically; }
  void SetPlayAutomatically(bool on) { _playAutomatically = on; }
  // Advance with real time instead of scaled time.
  bool UnscaledTime() const { return _unscaled; }
  void SetUnscaledTime(bool on) { _unscaled = on; }

  // [SECTION] Engine

  void OnEnable() override;
  void OnDisable() override;
  // Advances the playing clip by `dt` seconds and writes its pose (the animation phase calls it).
  void Advance(float dt);
  // Number of enabled animations the frame advances (for tests).
  static size_t ActiveCount();

private:
  int IndexOf(std::string_view name) const;
  void ApplyAt(float clipTime);

  std::vector<AnimationClip> _clips;
  std::string _defaultClip;
  int _current = -1;  // index into _clips
  bool _playing = false;
  float _time = 0;  // seconds into the current loop
  int _loops = 0;   // completed loops of a looping clip
  bool _playAutomatically = false;
  bool _unscaled = false;
  ClipBinding _binding;
};

}  // namespace platform

#pragma once
// Stands in for video playback: the "video" is an image sequence (sprite names shown at a
// frame rate) or an animated template (a clip of the Animation on a child node), run for a
// length. It advances in the animation phase of the frame, like clips.
//
// A missing clip or child is logged and the player still runs its length, so whatever waits
// for the end of the video goes on.

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {

class VideoPlayer : public Copyable<VideoPlayer> {
public:
  VideoPlayer() = default;

  // [SECTION] Source

  // Shows `frames` (sprite names) at `fps` frames per second.
  void SetImageSequence(std::vector<std::string> frames, float fps);
  // Plays clip `clip` of the Animation on the child at `childPath` (empty: this node).
  void SetAnimatedClip(std::string childPath, std::string clip);
  // The length in seconds: the one set, else frames / fps of a sequence or the clip's length.
  float Length() const;
  // Sets the length; 0 or less goes back to the source's own length.
  void SetLength(float seconds) { _length = seconds; }
  bool Loop() const { return _loop; }
  // A looping player starts over at its end and never finishes.
  void SetLoop(bool loop) { _loop = loop; }
  bool PlayOnEnable() const { return _playOnEnable; }
  void SetPlayOnEnable(bool on) { _playOnEnable = on; }
  bool UnscaledTime() const { return _unscaled; }
  // Run on real time, so the video plays on while the time scale is 0.
  void SetUnscaledTime(bool on) { _unscaled = on; }

  // [SECTION] Playing

  // Plays from the start (restarting when playing).
  void Play();
  // Stops and goes back to the start; onFinished does not run.
  void Stop();
  bool IsPlaying() const { return _playing; }
  // Seconds played.
  float Time() const { return _time; }
  // The image-sequence frame showing now (0 for an animated clip).
  int FrameIndex() const;
  // The sprite name showing now; empty for an animated clip or an empty sequence.
  std::string CurrentFrame() const;
  // Runs once when a non-looping play reaches its end; cleared before it runs, so set it again
  // for the next play.
  void SetOnFinished(std::function<void()> fn) { _onFinished = std::move(fn); }
  // Runs with the sprite name each time the shown frame of a sequence changes (and at Play).
  void SetOnFrameChanged(std::function<void(const std::string&)> fn) { _onFrameChanged = std::move(fn); }

  // [SECTION] Engine

  void OnEnable() override;
  void OnDisable() override;
  // Advances the video by `dt` (the animation phase calls it).
  void Advance(float dt);

private:
  class Animation* ClipAnimation() const;
  void StartSource(bool report);
  void ShowFrame();

  std::vector<std::string> _frames;
  float _fps = 0;
  std::string _childPath;
  std::string _clip;
  float _length = 0;
  bool _loop = false;
  bool _playOnEnable = false;
  bool _unscaled = false;
  bool _playing = false;
  float _time = 0;
  int _shownFrame = -1;
  std::function<void()> _onFinished;
  std::function<void(const std::string&)> _onFrameChanged;
};

}  // namespace platform

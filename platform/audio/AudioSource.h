#pragma once
// Plays one clip at a time on its object: volume, loop, mute, play from the start, stop, pause.
// A source stops when its object is deactivated or destroyed, or the component is disabled.
// Its position runs on the engine's real frame time (the time scale does not slow sounds) and
// freezes while paused or while the app is in the background.
//
// Loop is read when Play starts (a mixer channel cannot change its loop count while playing);
// volume and mute apply at once. The game groups sources (music, effects) and mutes them itself;
// AudioDevice has the master volume and mute.

#include <memory>

#include "platform/Component.h"

namespace platform {

class AudioClip;

class AudioSource : public Copyable<AudioSource> {
public:
  AudioSource() = default;
  // A copy has the same clip and settings and is not playing.
  AudioSource(const AudioSource& o)
      : Copyable(o), _clip(o._clip), _volume(o._volume), _loop(o._loop), _mute(o._mute) {}
  AudioSource& operator=(const AudioSource&) = delete;
  ~AudioSource() override;

  std::string TypeName() const override { return "AudioSource"; }

  const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
  // Sets the clip to play; a source playing another clip stops.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float Volume() const { return _volume; }
  // Clamped to 0..1; applies while playing.
  void SetVolume(float volume);
  bool Loop() const { return _loop; }
  // Takes effect at the next Play.
  void SetLoop(bool loop) { _loop = loop; }
  bool Mute() const { return _mute; }
  // Silences this source, keeping its position; applies while playing.
  void SetMute(bool mute);

  // Plays the clip from its start (restarting it when playing). Logs a warning and does nothing
  // without a clip or while the source is not active and enabled.
  void Play();
  // Stops playing and rewinds; nothing happens when not playing.
  void Stop();
  // Holds the position; IsPlaying is false until UnPause.
  void Pause();
  // Goes on from where Pause held it.
  void UnPause();

  // True from Play until Stop, or until a non-looping clip has run its length; false while paused.
  bool IsPlaying() const;
  bool IsPaused() const { return _voice.active && _voice.paused; }
  // Position in the clip in seconds (wrapping when looping); 0 when stopped.
  float Time() const;
  // The volume the output plays this source at now: volume times master volume, 0 when muted.
  float EffectiveVolume() const;

  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

private:
  friend class AudioDevice;

  // Called by the output every frame while this source has a voice.
  void Advance(double realDt);
  // Ends the voice and forgets it; the channel is halted, or left to play out its last samples.
  void EndVoice(bool letFinish = false);
  void ApplyVolume();
  void ApplyPause();

  // What is playing now (never copied: a copy starts silent).
  struct Voice {
    bool active = false;      // Play was called and the voice has not ended
    bool paused = false;      // by Pause
    bool appPaused = false;   // the app is in the background
    bool loop = false;        // as it was at Play
    double elapsed = 0;       // real seconds played
    int channel = -1;         // mixer channel; -1 on the silent backend
  };

  std::shared_ptr<AudioClip> _clip;
  float _volume = 1;
  bool _loop = false;
  bool _mute = false;
  Voice _voice;
};

}  // namespace platform

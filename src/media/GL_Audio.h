#pragma once
// A pooled sound player: the AudioSource on its object plays one clip of the audio table, and
// the player gives itself back to the pool when a non-looping clip has had its length. Made by
// the pool from the template "Prefab/AudioPrefab" (an AudioSource and a GL_Audio) and an audio
// row: named "Audio_" + the clip's name, with the row's loop and volume.

#include <memory>

#include "media/GL_ObjectBase.h"
#include "platform/Object.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

class GL_Audio : public platform::Copyable<GL_Audio, GL_ObjectBase> {
public:
  GL_Audio() = default;
  // A copy has the same clip, loop and volume and its own source; it is not counting down.
  GL_Audio(const GL_Audio& o)
      : Copyable(o), _clip(o._clip), _isLoop(o._isLoop), _volume(o._volume), _source(o._source) {}

  // [SECTION] Settings (the pool sets them from the row)

  const std::shared_ptr<platform::AudioClip>& Clip() const { return _clip; }
  void SetClip(std::shared_ptr<platform::AudioClip> clip) { _clip = std::move(clip); }
  bool IsLoop() const { return _isLoop; }
  void SetLoop(bool loop) { _isLoop = loop; }
  float Volume() const { return _volume; }
  void SetVolume(float volume) { _volume = volume; }
  // The source on the same object (null when it has none).
  platform::AudioSource* Source() const { return _source.Get(); }
  void SetSource(platform::AudioSource* source) { _source = platform::Weak<platform::AudioSource>(source); }
  // Marks the player as a tip sound: when it is given back, the music starts again (if on).
  bool StopBgm() const { return _stopBgm; }
  void SetStopBgm(bool stopBgm) { _stopBgm = stopBgm; }
  // True while counting down towards being given back.
  bool IsLive() const { return _isLive; }
  // Seconds left before it is given back.
  float LiveTime() const { return _liveTime; }

  // [SECTION] Pool hooks

  // Shows the player and starts its countdown: the clip's length for a non-looping clip.
  void Resource_Activate() override;
  // Starts the music again for a tip sound (when music is on), then hides the player.
  void Resource_Hide() override;

  // [SECTION] Engine

  // Counts down while shown; a looping or not counting player does nothing.
  void Update(float dt) override;
  void RemapReferences(const platform::CloneMap& map) override;

private:
  std::shared_ptr<platform::AudioClip> _clip;
  bool _isLoop = false;
  float _volume = 1;
  platform::Weak<platform::AudioSource> _source;
  bool _isLive = false;
  float _liveTime = 0;
  bool _stopBgm = false;
};

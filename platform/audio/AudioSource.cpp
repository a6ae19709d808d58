/*
 * Drives one AudioDevice voice at a time and keeps its state in _voice. Play starts the voice and
 * registers the source, Advance counts the real time it has sounded, and EndVoice hands the
 * channel back, unregisters and resets the state. Volume and pause changes reach the channel
 * through ApplyVolume and ApplyPause. An active voice implies a clip, which Advance relies on.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

namespace platform {

namespace {
std::string Where(const AudioSource& s) {
  return s.GetGameObject() ? s.GetGameObject()->Path() : std::string("(no object)");
}
}  // namespace

AudioSource::~AudioSource() {
  // Normally OnDisable has stopped it; a source deleted without one must not leave a voice behind.
  if (_voice.active) EndVoice();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == _clip) return;
  // The voice ends before the clip is replaced, since Advance reads the clip's length while a
  // voice is active.
  if (_voice.active) EndVoice();
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // NaN is turned into 0 first, because std::clamp would let it through: both of its comparisons
  // are false.
  _volume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  ApplyVolume();
}

void AudioSource::Play() {
  if (!_clip) {
    Log::Warning(Cat("AudioSource on '", Where(*this), "' has no clip; set one before Play"));
    return;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning(Cat("AudioSource on '", Where(*this), "' cannot play while inactive or disabled"));
    return;
  }
  // The old voice is gone before a new one is asked for, so a refused start leaves the source
  // stopped.
  if (_voice.active) EndVoice();
  auto channel = AudioDevice::StartVoice(this, *_clip, _loop, EffectiveVolume());
  if (!channel) {
    Log::Warning(Cat("AudioSource on '", Where(*this), "' cannot play '", _clip->Name(), "': ", channel.error()));
    return;
  }
  // The app's background state outlives the voice: a Play made in the background starts held.
  bool appPaused = _voice.appPaused;
  _voice = Voice();
  _voice.active = true;
  _voice.appPaused = appPaused;
  _voice.loop = _loop;
  _voice.channel = *channel;
  AudioDevice::Register(this);
  ApplyPause();
}

void AudioSource::Stop() {
  if (_voice.active) EndVoice();
}

void AudioSource::Pause() {
  if (!_voice.active || _voice.paused) return;
  _voice.paused = true;
  ApplyPause();
}

void AudioSource::UnPause() {
  if (!_voice.active || !_voice.paused) return;
  _voice.paused = false;
  ApplyPause();
}

bool AudioSource::IsPlaying() const {
  return _voice.active && !_voice.paused && AudioDevice::VoiceAlive(this, _voice.channel);
}

float AudioSource::Time() const {
  if (!_voice.active || !_clip) return 0;
  double length = _clip->LengthSeconds();
  // With a 2.5 s clip and 6 s elapsed, a looping voice is at 1.0 and a non-looping one stays at
  // 2.5.
  double t = _voice.loop ? std::fmod(_voice.elapsed, length) : std::min(_voice.elapsed, length);
  return static_cast<float>(t);
}

float AudioSource::EffectiveVolume() const {
  if (_mute || AudioDevice::MasterMute()) return 0;
  return _volume * AudioDevice::MasterVolume();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnApplicationPause(bool paused) {
  // Kept even without a voice, so that a later Play knows of it.
  _voice.appPaused = paused;
  if (_voice.active) ApplyPause();
}

void AudioSource::Advance(double realDt) {
  if (!_voice.active) return;
  if (!AudioDevice::VoiceAlive(this, _voice.channel)) {
    // The mixer finished first (or gave the channel away).
    EndVoice();
    return;
  }
  // Checked after VoiceAlive, so a held voice whose channel is lost still ends.
  if (_voice.paused || _voice.appPaused) return;
  _voice.elapsed += realDt;
  // The mixer may be a buffer behind the frame clock: let it play the last samples out.
  if (!_voice.loop && _voice.elapsed >= _clip->LengthSeconds()) EndVoice(true);
}

void AudioSource::EndVoice(bool letFinish) {
  if (letFinish)
    AudioDevice::ReleaseVoice(this, _voice.channel);
  else
    AudioDevice::StopVoice(this, _voice.channel);
  AudioDevice::Unregister(this);
  bool appPaused = _voice.appPaused;
  _voice = Voice();
  _voice.appPaused = appPaused;
}

void AudioSource::ApplyVolume() {
  if (_voice.active) AudioDevice::SetVoiceVolume(this, _voice.channel, EffectiveVolume());
}

void AudioSource::ApplyPause() {
  // Two separate reasons hold the channel: UnPause in the background leaves it paused until the
  // app returns.
  AudioDevice::PauseVoice(this, _voice.channel, _voice.paused || _voice.appPaused);
}

}  // namespace platform

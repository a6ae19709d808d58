#pragma once
// The sound output, one per process. Two backends sit behind it:
//   SDL_mixer  a real device (44.1 kHz stereo asked, the device's rate accepted), 32 mixer
//              channels to start with, more when all are busy. Every clip, short or long, is
//              decoded whole into a chunk and played on a channel: one code path, exact lengths,
//              a volume per source and two music tracks at once for cross-fades. The price is
//              memory for long tracks (about 10 MB a minute); a streamed music path can go behind
//              AudioSource later if a phone needs it.
//   silent     no sound. Clips are still decoded (on SDL's dummy driver) so their lengths are
//              known, and sources play by the engine's real frame time, so headless runs and
//              tests see the same IsPlaying and Time as a player would, frame for frame.
// When no device can be opened (no sound card, SDL_AUDIODRIVER=dummy in CI) Init logs one info
// line and runs silent. SDL's "disk" driver, which writes the mix to a file, counts as a device.
// Everything here is for the main thread.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Result.h"

namespace platform {

class AudioClip;
class AudioSource;

class AudioDevice {
public:
  // Opens the sound output: the silent backend when `silent`, else a real device, falling back
  // to silent (one info line) when none opens. Calling it again with another choice switches
  // backends; sources playing then are stopped. Returns true when sound is audible.
  static bool Init(bool silent);
  // Stops every source and closes the output. Clips stay valid and decode again when played.
  static void Shutdown();
  // True between Init (or the first clip load, which starts the silent backend) and Shutdown.
  static bool IsInitialized();
  // True when nothing is heard: the silent backend, or not initialised.
  static bool IsSilent();
  // Output sample rate in Hz, 0 when not initialised.
  static int SampleRate();

  // [SECTION] Master switches (the game's settings; music and effects are grouped by the game)

  // Scales every source's volume; clamped to 0..1. Applies to sources playing now.
  static void SetMasterVolume(float volume);
  static float MasterVolume();
  // Silences every source while on, keeping their positions. Applies to sources playing now.
  static void SetMasterMute(bool mute);
  static bool MasterMute();

  // [SECTION] Diagnostics

  // Number of sources playing now (paused ones excluded).
  static int PlayingCount();

private:
  friend class AudioClip;
  friend class AudioSource;

  // [SECTION] Backend for clips and sources

  // Samples decoded for the current output, with their length.
  struct Decoded {
    std::shared_ptr<void> samples;  // null on the silent backend, which only needs the length
    double seconds = 0;
    uint64_t generation = 0;        // which opening of the output they were decoded for
  };
  // Decodes a WAV, OGG or MP3 file for the current output (starting the silent backend first
  // when nothing is open). Errors name the file and the reason; nothing is logged.
  static Result<Decoded> Decode(const std::string& path);

  // Sources with a voice (playing or paused); the frame hook advances them.
  static void Register(AudioSource* source);
  static void Unregister(AudioSource* source);
  // Starts `clip` for `owner`: the mixer channel, or -1 on the silent backend. Fails when the
  // clip cannot be decoded for this output or no channel can be had.
  static Result<int> StartVoice(const AudioSource* owner, AudioClip& clip, bool loop, float volume);
  // Halts the channel when `owner` still holds it; -1 does nothing.
  static void StopVoice(const AudioSource* owner, int channel);
  // Gives the channel up without halting it, so it plays to its end and is then free again.
  static void ReleaseVoice(const AudioSource* owner, int channel);
  static void PauseVoice(const AudioSource* owner, int channel, bool paused);
  static void SetVoiceVolume(const AudioSource* owner, int channel, float volume);
  // True when the mixer still plays `owner`'s sound on `channel`; always true when silent.
  static bool VoiceAlive(const AudioSource* owner, int channel);

  static void OnFrame();
};

}  // namespace platform

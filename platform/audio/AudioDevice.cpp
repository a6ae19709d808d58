// The one translation unit that sees SDL_mixer.
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace platform {

namespace {

constexpr int kAskedRate = 44100;
constexpr int kChunkSize = 1024;  // about 23 ms: a tap is heard at once and the mixer never starves
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;

struct Output {
  bool initialized = false;
  bool askedSilent = true;
  bool silent = true;
  bool mixInit = false;
  bool sdlAudio = false;   // we hold SDL's audio subsystem
  bool mixerOpen = false;  // SDL_mixer is open, on a real device or on the dummy driver
  int rate = 0;
  int bytesPerSecond = 0;
  uint64_t generation = 0;
  Engine::HookId hook = 0;
  float masterVolume = 1;
  bool masterMute = false;
  std::vector<AudioSource*> sources;       // sources with a voice
  std::vector<const AudioSource*> owners;  // who holds each mixer channel
};

Output g;

void CloseMixer() {
  if (g.mixerOpen) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    g.mixerOpen = false;
  }
  if (g.sdlAudio) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g.sdlAudio = false;
  }
  g.owners.clear();
  g.rate = 0;
  g.bytesPerSecond = 0;
}

// Opens SDL_mixer on the default device, or on SDL's dummy driver, which plays nothing but
// decodes like any other (the silent backend needs it for clip lengths).
Result<void> OpenMixer(bool dummyDriver) {
  if (dummyDriver)
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // back to SDL_AUDIODRIVER from the environment, if any
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return Error{Cat("SDL audio: ", SDL_GetError())};
  g.sdlAudio = true;
  if (Mix_OpenAudioDevice(kAskedRate, AUDIO_S16SYS, 2, kChunkSize, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) < 0) {
    std::string why = Mix_GetError();
    CloseMixer();
    return Error{why};
  }
  g.mixerOpen = true;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  g.rate = rate;
  g.bytesPerSecond = rate * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  ++g.generation;
  g.owners.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), nullptr);
  return {};
}

void EnsureInitialized() {
  if (g.initialized) return;
  Log::Info("audio: used before AudioDevice::Init; starting the silent backend");
  AudioDevice::Init(true);
}

bool Owns(const AudioSource* owner, int channel) {
  return channel >= 0 && static_cast<size_t>(channel) < g.owners.size() && g.owners[channel] == owner;
}

// A channel nobody plays on, growing the mixer when all are busy; -1 when it cannot grow.
int FreeChannel() {
  for (size_t i = 0; i < g.owners.size(); ++i)
    if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
  if (g.owners.size() >= static_cast<size_t>(kMaxChannels)) return -1;
  size_t first = g.owners.size();
  int now = Mix_AllocateChannels(static_cast<int>(std::min<size_t>(first * 2, kMaxChannels)));
  g.owners.resize(static_cast<size_t>(now), nullptr);
  return g.owners.size() > first ? static_cast<int>(first) : -1;
}

}  // namespace

bool AudioDevice::Init(bool silent) {
  if (g.initialized && g.askedSilent == silent) return !g.silent;
  Shutdown();
  g.initialized = true;
  g.askedSilent = silent;
  g.silent = true;

  const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
  if ((Mix_Init(wanted) & wanted) != wanted)
    Log::Warning(Cat("audio: OGG or MP3 decoding is unavailable (", Mix_GetError(), "); such clips will not load"));
  g.mixInit = true;

  if (!silent) {
    auto opened = OpenMixer(false);
    const char* driver = opened ? SDL_GetCurrentAudioDriver() : nullptr;
    if (opened && driver && std::string_view(driver) != "dummy") {
      g.silent = false;
      Log::Info(Cat("audio: playing on '", driver, "' at ", g.rate, " Hz"));
    } else if (opened) {
      // The dummy driver stays open: it decodes clips for the silent backend.
      Log::Info("audio: no sound device (SDL audio driver 'dummy'); running silent");
    } else {
      Log::Info(Cat("audio: cannot open a sound device (", opened.error(), "); running silent"));
    }
  }
  if (!g.mixerOpen) {
    auto opened = OpenMixer(true);
    if (!opened) Log::Warning(Cat("audio: cannot start the decoder (", opened.error(), "); clips will not load"));
  }
  g.hook = Engine::Instance().AddHook(FramePhase::Events, "AudioDevice", [] { OnFrame(); }, true);
  return !g.silent;
}

void AudioDevice::Shutdown() {
  if (!g.initialized) return;
  auto sources = g.sources;
  for (AudioSource* s : sources) s->EndVoice();
  g.sources.clear();
  if (g.hook) Engine::Instance().RemoveHook(g.hook);
  g.hook = 0;
  CloseMixer();
  if (g.mixInit) Mix_Quit();
  g.mixInit = false;
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  g.initialized = false;
  g.silent = true;
}

bool AudioDevice::IsInitialized() { return g.initialized; }
bool AudioDevice::IsSilent() { return !g.initialized || g.silent; }
int AudioDevice::SampleRate() { return g.rate; }

// [SECTION] Master switches (the game's settings; music and effects are grouped by the game)

void AudioDevice::SetMasterVolume(float volume) {
  g.masterVolume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
  for (AudioSource* s : g.sources) s->ApplyVolume();
}

float AudioDevice::MasterVolume() { return g.masterVolume; }

void AudioDevice::SetMasterMute(bool mute) {
  g.masterMute = mute;
  for (AudioSource* s : g.sources) s->ApplyVolume();
}

bool AudioDevice::MasterMute() { return g.masterMute; }

// [SECTION] Diagnostics

int AudioDevice::PlayingCount() {
  return static_cast<int>(std::count_if(g.sources.begin(), g.sources.end(), [](AudioSource* s) { return s->IsPlaying(); }));
}

// [SECTION] Backend for clips and sources

Result<AudioDevice::Decoded> AudioDevice::Decode(const std::string& path) {
  EnsureInitialized();
  if (!g.mixerOpen) return Error{Cat("cannot decode '", path, "': the audio output is not open")};
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return Error{Cat("cannot open '", path, "': ", SDL_GetError())};
  Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
  if (!chunk) return Error{Cat("cannot decode '", path, "': ", Mix_GetError())};
  if (chunk->alen == 0) {
    Mix_FreeChunk(chunk);
    return Error{Cat("'", path, "' has no samples")};
  }
  Decoded out;
  // The chunk holds the samples converted to the output format, so bytes over bytes per second
  // is the length as it will play.
  out.seconds = static_cast<double>(chunk->alen) / g.bytesPerSecond;
  out.generation = g.generation;
  if (g.silent)
    Mix_FreeChunk(chunk);
  else
    out.samples = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
  return out;
}

void AudioDevice::Register(AudioSource* source) {
  if (std::find(g.sources.begin(), g.sources.end(), source) == g.sources.end()) g.sources.push_back(source);
}

void AudioDevice::Unregister(AudioSource* source) { std::erase(g.sources, source); }

Result<int> AudioDevice::StartVoice(const AudioSource* owner, AudioClip& clip, bool loop, float volume) {
  EnsureInitialized();
  if (g.silent) return -1;
  if (!clip._samples || clip._generation != g.generation) {
    // Decoded for an earlier opening of the output (or on the silent backend): decode again.
    auto decoded = Decode(clip._filePath);
    if (!decoded) return Error{decoded.error()};
    clip._samples = std::move(decoded->samples);
    clip._generation = decoded->generation;
    clip._seconds = decoded->seconds;
  }
  int channel = FreeChannel();
  if (channel < 0) return Error{Cat("all ", g.owners.size(), " mixer channels are busy")};
  // Volume first, so the first samples already play at it.
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(clip._samples.get()), loop ? -1 : 0) < 0)
    return Error{Mix_GetError()};
  g.owners[channel] = owner;
  return channel;
}

void AudioDevice::StopVoice(const AudioSource* owner, int channel) {
  if (!Owns(owner, channel)) return;
  if (g.mixerOpen) Mix_HaltChannel(channel);
  g.owners[channel] = nullptr;
}

void AudioDevice::ReleaseVoice(const AudioSource* owner, int channel) {
  if (Owns(owner, channel)) g.owners[channel] = nullptr;
}

void AudioDevice::PauseVoice(const AudioSource* owner, int channel, bool paused) {
  if (!Owns(owner, channel) || !g.mixerOpen) return;
  if (paused)
    Mix_Pause(channel);
  else
    Mix_Resume(channel);
}

void AudioDevice::SetVoiceVolume(const AudioSource* owner, int channel, float volume) {
  if (!Owns(owner, channel) || !g.mixerOpen) return;
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

bool AudioDevice::VoiceAlive(const AudioSource* owner, int channel) {
  if (channel < 0) return g.initialized;  // silent: time alone decides
  return g.mixerOpen && Owns(owner, channel) && Mix_Playing(channel);
}

void AudioDevice::OnFrame() {
  // Real seconds: sounds keep going when the game's time scale is 0 (a paused quiz still clicks).
  const double dt = Time::UnscaledDeltaTime();
  auto sources = g.sources;  // a source whose clip ended leaves the list
  for (AudioSource* s : sources) s->Advance(dt);
}

}  // namespace platform

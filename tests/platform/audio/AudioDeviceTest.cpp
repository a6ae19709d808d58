#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFixture.h"
#include "platform/audio/AudioSource.h"

using namespace platform;

namespace {

// Sets an environment variable for one test and puts back what was there.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const std::string& value) : _name(name) {
    const char* before = std::getenv(name);
    _had = before != nullptr;
    if (_had) _before = before;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { _had ? setenv(_name, _before.c_str(), 1) : unsetenv(_name); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  const char* _name;
  bool _had = false;
  std::string _before;
};

class AudioDeviceTest : public iqtest::AudioFixture {
protected:
  AudioSource* PlayingSource(const std::shared_ptr<AudioClip>& clip) {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    return source;
  }
};

TEST_F(AudioDeviceTest, WithoutASoundDeviceInitRunsSilentAfterOneInfoLine) {
  // SDL's dummy driver stands for a machine without sound (CTest sets it too; a test binary run
  // by hand on a desk with speakers must not open them).
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioDevice::Shutdown();
  Log::Capture capture;
  EXPECT_FALSE(AudioDevice::Init(false));
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
  EXPECT_TRUE(AudioDevice::IsInitialized());
  EXPECT_TRUE(AudioDevice::IsSilent());

  // Silent still knows lengths and times plays by frames.
  auto clip = AudioClip::LoadFile(Wav("click", 0.5));
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->LengthSeconds(), 0.5, 1.0 / 44100);
  AudioSource* source = PlayingSource(clip);
  Frames(10, 0.03f);
  EXPECT_NEAR(source->Time(), 0.3, 1e-4);
}

TEST_F(AudioDeviceTest, InitAgainWithTheSameChoiceKeepsSourcesPlaying) {
  auto clip = AudioClip::LoadFile(Wav("music", 1.25));
  ASSERT_TRUE(clip);
  AudioSource* source = PlayingSource(clip);
  Frames(5, 0.03f);
  Log::Capture capture;
  EXPECT_FALSE(AudioDevice::Init(true));
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_TRUE(source->IsPlaying());
  Frames(5, 0.03f);
  EXPECT_NEAR(source->Time(), 0.3, 1e-4);
}

TEST_F(AudioDeviceTest, ShutdownStopsSourcesAndClipsPlayAgainAfterInit) {
  auto clip = AudioClip::LoadFile(Wav("music", 1.25));
  ASSERT_TRUE(clip);
  AudioSource* source = PlayingSource(clip);
  AudioDevice::Shutdown();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(AudioDevice::IsInitialized());
  EXPECT_EQ(AudioDevice::SampleRate(), 0);

  AudioDevice::Init(true);
  EXPECT_GT(AudioDevice::SampleRate(), 0);
  source->Play();
  Frames(5, 0.03f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.15, 1e-4);
}

TEST_F(AudioDeviceTest, LoadingAClipBeforeInitStartsTheSilentBackend) {
  std::string file = Wav("early", 0.5);
  AudioDevice::Shutdown();
  Log::Capture capture;
  auto clip = AudioClip::LoadFile(file);
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->LengthSeconds(), 0.5, 1.0 / 44100);
  EXPECT_TRUE(AudioDevice::IsInitialized());
  EXPECT_TRUE(AudioDevice::IsSilent());
  EXPECT_EQ(capture.Count(LogLevel::Info), 1u);
  EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(AudioDeviceTest, MixerBackendPlaysSourcesOnChannels) {
  // SDL's disk driver mixes for real into a file: the SDL_mixer path without speakers. Sources
  // loop, so nothing here depends on how fast the mixer thread runs.
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", _dir.File("mix.raw"));
  auto clip = AudioClip::LoadFile(Wav("music", 1.25));  // decoded by the silent backend
  ASSERT_TRUE(clip);
  Log::Capture capture;
  if (!AudioDevice::Init(false)) GTEST_SKIP() << "SDL was built without its disk audio driver";
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "playing on 'disk'"));
  EXPECT_FALSE(AudioDevice::IsSilent());

  // More sources than the mixer's first 32 channels; the clip is decoded again for this output.
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 40; ++i) sources.push_back(PlayingSource(clip));
  Frames(3);
  EXPECT_EQ(AudioDevice::PlayingCount(), 40);
  sources[0]->Stop();
  EXPECT_FALSE(sources[0]->IsPlaying());
  sources[1]->Pause();
  EXPECT_FALSE(sources[1]->IsPlaying());
  sources[1]->UnPause();
  EXPECT_TRUE(sources[1]->IsPlaying());
  sources[2]->GetGameObject()->SetActive(false);
  EXPECT_FALSE(sources[2]->IsPlaying());
  // A channel given up is taken by the next Play, and the old owner does not hear of it.
  sources[0]->Play();
  EXPECT_TRUE(sources[0]->IsPlaying());
  EXPECT_EQ(AudioDevice::PlayingCount(), 39);

  AudioDevice::Shutdown();
  EXPECT_EQ(AudioDevice::PlayingCount(), 0);
  for (AudioSource* s : sources) EXPECT_FALSE(s->IsPlaying());
}

}  // namespace

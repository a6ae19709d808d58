/*
 * Plays generated clips through AudioSource on the silent device and checks playing state,
 * position and effective volume after exact frame counts. Tests build a source with MakeSource,
 * step time with Frames, then compare the source's own answers with AudioDevice::PlayingCount,
 * which covers the whole device. Most steps are 0.03 s, which divides neither clip length, so an
 * end always falls between two frames: the 0.5 s clip still plays after 16 frames (0.48 s) and has
 * ended after 17 (0.51 s).
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/base/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFixture.h"

using namespace platform;

namespace {

class AudioSourceTest : public iqtest::AudioFixture {
protected:
  // The base SetUp has to run first because it starts the audio device. A failed load trips the
  // fatal assertion, and gtest then skips the test body, so tests can use both clips without
  // checking them.
  void SetUp() override {
    AudioFixture::SetUp();
    shortClip = AudioClip::LoadFile(Wav("short", 0.5));
    longClip = AudioClip::LoadFile(Wav("long", 1.25));
    ASSERT_TRUE(shortClip && longClip);
  }
  // Every object is called "Speaker", the name the warning test looks for in the log. The returned
  // pointer is borrowed: the source belongs to its GameObject and goes away with it. A null clip
  // is allowed.
  AudioSource* MakeSource(const std::shared_ptr<AudioClip>& clip, GameObject* parent = nullptr) {
    auto* source = GameObject::Create("Speaker", parent)->AddComponent<AudioSource>();
    source->SetClip(clip);
    return source;
  }
  std::shared_ptr<AudioClip> shortClip, longClip;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthInFrameSteps) {
  struct Case {
    double seconds;
    float dt;
    int lastPlayingFrame;  // the length falls between this frame and the next
  };
  // Each frame number is the length divided by the step, rounded down: 0.5 / 0.03 = 16.7 gives 16,
  // 1.25 / 0.04 = 31.25 gives 31, and 1.25 / 0.03 = 41.7 gives 41.
  const Case cases[] = {{0.5, 0.03f, 16}, {1.25, 0.04f, 31}, {1.25, 0.03f, 41}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Cat(c.seconds, " s at dt ", c.dt));
    AudioSource* source = MakeSource(c.seconds < 1 ? shortClip : longClip);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    Frames(c.lastPlayingFrame, c.dt);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), c.lastPlayingFrame * c.dt, 1e-4);
    EXPECT_EQ(AudioDevice::PlayingCount(), 1);
    // The one frame that crosses the end must stop the source, rewind its time to zero and release
    // its place in the device count, all at once.
    Frames(1, c.dt);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    EXPECT_EQ(AudioDevice::PlayingCount(), 0);
    GameObject::Destroy(source->GetGameObject());
    Frames(1);
  }
}

TEST_F(AudioSourceTest, RunsOnRealTimeWhenTheGameIsSlowedOrStopped) {
  AudioSource* source = MakeSource(shortClip);
  // With the scale at zero, scaled time stands still, so a source that followed it would never
  // reach its end. The clip must still finish on the 17th frame.
  Time::SetTimeScale(0);
  source->Play();
  Frames(16, 0.03f);
  EXPECT_TRUE(source->IsPlaying());
  Frames(1, 0.03f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingAndItsTimeWraps) {
  AudioSource* source = MakeSource(shortClip);
  source->SetLoop(true);
  source->Play();
  Frames(90, 0.03f);  // 2.7 s: five times round and 0.2 s into the sixth
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.2, 1e-3);
}

TEST_F(AudioSourceTest, LoopIsReadWhenPlayStarts) {
  AudioSource* source = MakeSource(shortClip);
  source->Play();
  source->SetLoop(true);
  Frames(17, 0.03f);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  Frames(17, 0.03f);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, StopRewindsAndPlayStartsFromTheBeginning) {
  AudioSource* source = MakeSource(longClip);
  source->Play();
  Frames(10, 0.03f);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Time(), 0.0f);
  // Time that passes after Stop must not bring the source back.
  Frames(5, 0.03f);
  EXPECT_FALSE(source->IsPlaying());

  source->Play();
  Frames(5, 0.03f);
  // Five frames give 0.15 s. Had Stop kept the old position, this would read 0.45 s.
  EXPECT_NEAR(source->Time(), 0.15, 1e-4);
  source->Play();  // again while playing: back to the start
  EXPECT_EQ(source->Time(), 0.0f);
  // 41 frames are 1.23 s, just inside the 1.25 s clip, so this holds only if the second Play
  // really restarted. Carrying on from 0.15 s, the clip would have ended on the 37th frame.
  Frames(41, 0.03f);
  EXPECT_TRUE(source->IsPlaying());
  Frames(1, 0.03f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnPause) {
  AudioSource* source = MakeSource(shortClip);
  source->Play();
  Frames(10, 0.03f);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  // These 50 frames last 1.5 s, three times the clip, so a position still at 0.3 s shows that no
  // paused time is counted. The remaining 0.2 s then takes seven more frames: 0.48 s after six,
  // 0.51 s after the seventh.
  Frames(50, 0.03f);
  EXPECT_NEAR(source->Time(), 0.3, 1e-4);
  EXPECT_EQ(AudioDevice::PlayingCount(), 0);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  Frames(6, 0.03f);
  EXPECT_TRUE(source->IsPlaying());
  Frames(1, 0.03f);
  EXPECT_FALSE(source->IsPlaying());
  // Reaching the end must leave the source stopped, not paused.
  EXPECT_FALSE(source->IsPaused());
}

// Same timing as the pause test, but the whole engine is paused instead of the source. Playback
// has to go on after NotifyPause(false) without an UnPause call on the source.
TEST_F(AudioSourceTest, BackgroundingTheAppFreezesThePosition) {
  AudioSource* source = MakeSource(shortClip);
  source->Play();
  Frames(10, 0.03f);
  Engine::Instance().NotifyPause(true);
  Frames(50, 0.03f);
  EXPECT_NEAR(source->Time(), 0.3, 1e-4);
  Engine::Instance().NotifyPause(false);
  Frames(6, 0.03f);
  EXPECT_TRUE(source->IsPlaying());
  Frames(1, 0.03f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SourcesStopWhenTheirObjectGoesAway) {
  struct Case {
    const char* what;
    std::function<void(AudioSource*, GameObject* parent)> act;
    // False when the action destroys the source; its pointer is then dead and must not be touched.
    bool sourceSurvives;
  };
  const Case cases[] = {
      {"object deactivated", [](AudioSource* s, GameObject*) { s->GetGameObject()->SetActive(false); }, true},
      {"parent deactivated", [](AudioSource*, GameObject* p) { p->SetActive(false); }, true},
      {"component disabled", [](AudioSource* s, GameObject*) { s->SetEnabled(false); }, true},
      {"object destroyed", [](AudioSource* s, GameObject*) { GameObject::Destroy(s->GetGameObject()); }, false},
      {"parent destroyed", [](AudioSource*, GameObject* p) { GameObject::Destroy(p); }, false},
      {"component destroyed", [](AudioSource* s, GameObject*) { GameObject::Destroy(s); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* parent = GameObject::Create("Panel");
    AudioSource* source = MakeSource(longClip, parent);
    // Looping rules out the clip simply running out as the reason why the playing count drops.
    source->SetLoop(true);
    source->Play();
    Frames(2);
    ASSERT_EQ(AudioDevice::PlayingCount(), 1);
    c.act(source, parent);
    Frames(1);
    EXPECT_EQ(AudioDevice::PlayingCount(), 0);
    if (c.sourceSurvives) {
      EXPECT_FALSE(source->IsPlaying());
      // Coming back does not resume it.
      parent->SetActive(true);
      // Every switch is turned back on, whichever one the case turned off, so the source is fully
      // active again and only a new Play could start it.
      source->GetGameObject()->SetActive(true);
      source->SetEnabled(true);
      Frames(1);
      EXPECT_FALSE(source->IsPlaying());
      GameObject::Destroy(parent);
      Frames(1);
    }
  }
}

// Volume and master volume are each clamped to 0..1 before they are multiplied, and either mute
// forces the result to 0. A volume of 0.5 under a master of 2.0 therefore gives 0.5, not 1.0.
TEST_F(AudioSourceTest, VolumeMuteAndMasterCombine) {
  struct Case {
    float volume;
    bool mute;
    float master;
    bool masterMute;
    float expected;
  };
  const Case cases[] = {
      {1, false, 1, false, 1},      {0.5f, false, 1, false, 0.5f},  {0.5f, false, 0.5f, false, 0.25f},
      {0.8f, true, 1, false, 0},    {0.8f, false, 1, true, 0},      {1.7f, false, 1, false, 1},
      {-0.3f, false, 1, false, 0},  {0.5f, false, 2.0f, false, 0.5f},
  };
  // One looping source serves all cases. Each case sets all four inputs, so nothing carries over
  // from the one before; the fixture's TearDown resets the master values, which belong to the
  // device.
  AudioSource* source = MakeSource(shortClip);
  source->SetLoop(true);
  source->Play();
  for (const Case& c : cases) {
    SCOPED_TRACE(Cat("volume ", c.volume, " mute ", c.mute, " master ", c.master, " masterMute ", c.masterMute));
    source->SetVolume(c.volume);
    source->SetMute(c.mute);
    AudioDevice::SetMasterVolume(c.master);
    AudioDevice::SetMasterMute(c.masterMute);
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), c.expected);
    EXPECT_TRUE(source->IsPlaying());  // muting keeps it going, silently
  }
}

TEST_F(AudioSourceTest, PlayWithoutAClipOrWhileInactiveWarnsAndStaysSilent) {
  struct Case {
    const char* what;
    std::function<AudioSource*()> make;
  };
  const Case cases[] = {
      {"no clip", [this] { return MakeSource(nullptr); }},
      {"inactive object",
       [this] {
         AudioSource* s = MakeSource(shortClip);
         s->GetGameObject()->SetActive(false);
         return s;
       }},
      {"disabled component",
       [this] {
         AudioSource* s = MakeSource(shortClip);
         s->SetEnabled(false);
         return s;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource* source = c.make();
    // Capturing starts after the source is built, so the single warning counted below comes from
    // Play and not from the setup.
    Log::Capture capture;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Speaker"));
    EXPECT_EQ(AudioDevice::PlayingCount(), 0);
  }
}

TEST_F(AudioSourceTest, ACopyHasTheSettingsButIsNotPlaying) {
  AudioSource* source = MakeSource(shortClip);
  source->SetVolume(0.3f);
  source->SetLoop(true);
  source->SetMute(true);
  source->Play();
  // The copy is taken while the original plays, so playback state would show up here if it were
  // copied with the settings.
  GameObject* copyObject = GameObject::Instantiate(*source->GetGameObject());
  auto* copy = copyObject->GetComponent<AudioSource>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Clip(), shortClip);
  EXPECT_FLOAT_EQ(copy->Volume(), 0.3f);
  EXPECT_TRUE(copy->Loop());
  EXPECT_TRUE(copy->Mute());
  EXPECT_FALSE(copy->IsPlaying());
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(AudioDevice::PlayingCount(), 1);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsPlayback) {
  AudioSource* source = MakeSource(shortClip);
  source->Play();
  // Setting the clip it already has must not interrupt playback; only a different clip stops it.
  source->SetClip(shortClip);
  EXPECT_TRUE(source->IsPlaying());
  source->SetClip(longClip);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  // 20 frames are 0.6 s, past the end of the short clip but well inside the long one.
  Frames(20, 0.03f);
  EXPECT_TRUE(source->IsPlaying());  // the long clip's length now
}

}  // namespace

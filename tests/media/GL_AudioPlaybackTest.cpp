/*
 * Plays sounds through the playback singleton and reads back what is left: which player objects
 * exist, whether their sources run, and how many players lie in the pool. Two paths meet here:
 * effect and tip players are taken from the pool, hang under one container and return when their
 * clip has been counted down, while the music has its own player beside that container. The
 * switches saved in GL_CoreData and the game state handed in by the tests decide what may sound.
 * Time moves only through Step, so the frame counts are part of what is checked.
 */
#include "media/GL_AudioPlayback.h"

#include <cmath>
#include <string>

#include "config/AppSetting.h"
#include "media/MediaFixture.h"
#include "platform/base/Log.h"
#include "platform/audio/AudioFixture.h"
#include "save/GL_CoreData.h"
#include "support/ScratchDir.h"
#include "tables/TableAssets.h"
#include "tables/DataModuleManager.h"

namespace mediatest {
namespace {

using platform::GameObject;

class GL_AudioPlaybackTest : public MediaFixture {
protected:
  // The base fixture has to come first, since Init already reads the tables to build the music
  // player.
  void SetUp() override {
    MediaFixture::SetUp();
    Playback().Init();
  }
  static GL_AudioPlayback& Playback() { return GL_AudioPlayback::instance(); }
  static GL_CoreData& Core() { return GL_CoreData::instance(); }
  // A missing player or a missing source counts as "not playing", so the checks for silence also
  // hold before anything was built.
  static bool MusicPlaying() {
    GL_Audio* music = Playback().BgmAudio();
    return music && music->Source() && music->Source()->IsPlaying();
  }
  // The pool lists are keyed by row and type together: row 2 as a sound is key 10000002, so a
  // pooled effect of row 2 is not counted.
  static size_t PooledSounds(int tableID) {
    return Pool().PooledCount(GL_ResourcePool::TableKey(tableID, EResourceType::Audio));
  }
  // The source reads _state at the time it is asked, so a later call changes what playback sees.
  // The lambda holds this fixture's address and is valid only as long as the test object.
  void SetGameState(EGameState state) {
    _state = state;
    GL_AudioPlayback::SetGameStateSource([this] { return _state; });
  }
  EGameState _state = EGameState::None;
};

TEST_F(GL_AudioPlaybackTest, InitMakesTheContainerAndAStoppedMusicPlayerBesideIt) {
  GameObject* self = Playback().GetGameObject();
  ASSERT_TRUE(Playback().AudioObject());
  EXPECT_EQ(Playback().AudioObject()->Name(), "AudioObject");
  EXPECT_EQ(Playback().AudioObject()->Parent(), self);
  ASSERT_TRUE(Playback().BgmAudio());
  EXPECT_EQ(Playback().BgmAudio()->GetGameObject()->Name(), "Audio_bgm_main");
  EXPECT_EQ(Playback().BgmAudio()->GetGameObject()->Parent(), self);
  EXPECT_FALSE(MusicPlaying());
  // A second Init makes nothing new.
  GL_Audio* music = Playback().BgmAudio();
  Playback().Init();
  EXPECT_EQ(Playback().BgmAudio(), music);
  // Two children: the effects container and the music player.
  EXPECT_EQ(self->ChildCount(), 2u);
}

TEST_F(GL_AudioPlaybackTest, PlayStartsAPlayerFromTheRowUnderTheContainer) {
  GL_Audio* click = Playback().Play(2);
  ASSERT_TRUE(click);
  EXPECT_EQ(click->GetGameObject()->Parent(), Playback().AudioObject());
  platform::AudioSource* source = click->Source();
  ASSERT_TRUE(source);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Clip(), click->Clip());
  EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
  EXPECT_FALSE(source->Loop());
  EXPECT_TRUE(click->IsLive());
  EXPECT_FLOAT_EQ(click->LiveTime(), click->Clip()->Length());
}

TEST_F(GL_AudioPlaybackTest, APlayerGoesBackToThePoolWhenItsClipHasPlayedAndIsReused) {
  GL_Audio* click = Playback().Play(2);
  ASSERT_TRUE(click);
  const float dt = 0.025f;
  // One frame fewer than fit wholly into the clip, as a margin for rounding. With a clip of 0.11
  // s, 0.11 / 0.025 gives 4, so 3 frames run here; the 3 after them make 6. The player returns on
  // frame 6, because its check sees the 0.125 s counted by the first five.
  const int within = static_cast<int>(std::floor(click->Clip()->Length() / dt)) - 1;
  Step(within, dt);
  EXPECT_TRUE(click->IsActivate()) << "back before its clip had played";
  Step(3, dt);
  EXPECT_FALSE(click->IsActivate());
  EXPECT_FALSE(click->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(click->Source()->IsPlaying());
  EXPECT_EQ(PooledSounds(2), 1u);

  // The same object comes out again and the container still has one child, so a returned player is
  // reused and no second one is built.
  EXPECT_EQ(Playback().Play(2), click);
  EXPECT_EQ(PooledSounds(2), 0u);
  EXPECT_EQ(Playback().AudioObject()->ChildCount(), 1u);
  EXPECT_TRUE(click->Source()->IsPlaying());
}

TEST_F(GL_AudioPlaybackTest, AHalfSecondClipGoesBackOnTheFrameAfterMoreThanHalfASecondWasCounted) {
  // A clip of exactly 0.5 s and frames of 0.125 s, so no rounding blurs the frame.
  tabletest::TableAssets assets({{"TableAudio", R"({"2":{"ID":2,"Volume":1,"Loop":false,"Path":"Test/half"}})"}});
  CopyShipped(assets.Root(), "Prefab/AudioPrefab.json");
  std::filesystem::create_directories(assets.Root() + "/AudioClip/Test");
  // 4000 samples at 8000 per second make the 0.5 s that the assertion below confirms.
  ScratchDir::Write(assets.Root() + "/AudioClip/Test/half.wav", iqtest::WavBytes(8000, 1, 16, 4000));
  // Init read the shipped tables.
  TableAudioData::ResetCacheForTests();
  // With the cached rows dropped, the next lookup of row 2 comes from the scratch table and not
  // from the shipped one.
  DataModuleManager::ResetInstanceForTests();

  GL_Audio* half = Playback().Play(2);
  ASSERT_TRUE(half);
  ASSERT_FLOAT_EQ(half->Clip()->Length(), 0.5f);
  Step(5, 0.125f);  // 0.625 s counted, but the last check saw exactly 0
  EXPECT_TRUE(half->IsActivate());
  // A frame checks first and counts afterwards. Four frames use up the 0.5 s, the fifth finds
  // exactly zero left, which is not yet past the end, and the sixth finds the time overrun and
  // gives the player back.
  Step(1, 0.125f);
  EXPECT_FALSE(half->IsActivate());
  EXPECT_EQ(PooledSounds(2), 1u);
}

TEST_F(GL_AudioPlaybackTest, WithEffectsOffPlayGivesNullAndTakesNothingFromThePool) {
  GL_Audio* click = Playback().Play(2);
  // Lets the click end and return, so the pool holds a player that Play could hand out. A null
  // below then comes from the switch and not from an empty pool.
  Step(40);
  ASSERT_EQ(PooledSounds(2), 1u);
  Core().SetAudioOn(false);
  EXPECT_EQ(Playback().Play(2), nullptr);
  EXPECT_EQ(Playback().PlayTips(2), nullptr);
  EXPECT_EQ(PooledSounds(2), 1u);
  EXPECT_FALSE(click->IsActivate());
}

TEST_F(GL_AudioPlaybackTest, TheEffectsSwitchSilencesEveryEffectPlayerButNotTheMusic) {
  Playback().SwitchBGM(EGameState::GameMain);
  GL_Audio* click = Playback().Play(2);
  GL_Audio* reward = Playback().Play(7);
  ASSERT_TRUE(click && reward);
  // The switch deactivates the container, which stops the players under it in one go. The music
  // player is not a child of it and so keeps playing.
  Core().SetAudioOn(false);
  EXPECT_FALSE(Playback().AudioObject()->ActiveSelf());
  EXPECT_FALSE(click->Source()->IsPlaying());
  EXPECT_FALSE(reward->Source()->IsPlaying());
  EXPECT_TRUE(MusicPlaying());
  Core().SetAudioOn(true);
  EXPECT_TRUE(Playback().AudioObject()->ActiveSelf());
}

TEST_F(GL_AudioPlaybackTest, SwitchBGMStartsTheMusicOnlyForTheMainState) {
  struct Case {
    bool musicOn;
    EGameState asked;
    EGameState game;
    bool plays;
  };
  // The asked state decides unless it is None; only then is the game's own state looked up. Asking
  // for Loading while the game is in GameMain therefore starts nothing, and asking for None in
  // GameMain does. With music switched off, no state helps.
  const Case cases[] = {
      {true, EGameState::GameMain, EGameState::Loading, true},
      {true, EGameState::None, EGameState::GameMain, true},
      {true, EGameState::None, EGameState::Loading, false},
      {true, EGameState::Loading, EGameState::GameMain, false},
      {true, EGameState::PureVersion, EGameState::PureVersion, false},
      {false, EGameState::GameMain, EGameState::GameMain, false},
  };
  for (const Case& c : cases) {
    // SwitchBGM does not stop running music, so without this the first case's music would still
    // play in the cases that expect silence.
    Playback().PlayBGM(false);
    // Written straight into the saved data, because SetBGMAudioOn starts or stops the music itself
    // and would blur what SwitchBGM did.
    Core().ArchivedData()._isAudioBGM = c.musicOn;
    SetGameState(c.game);
    Playback().SwitchBGM(c.asked);
    EXPECT_EQ(MusicPlaying(), c.plays) << "asked " << static_cast<int>(c.asked) << ", game "
                                       << static_cast<int>(c.game) << ", music on " << c.musicOn;
  }
}

TEST_F(GL_AudioPlaybackTest, SwitchBGMNeverStopsTheMusic) {
  Playback().SwitchBGM(EGameState::GameMain);
  SetGameState(EGameState::Loading);
  Playback().SwitchBGM(EGameState::Loading);
  EXPECT_TRUE(MusicPlaying());
}

TEST_F(GL_AudioPlaybackTest, TheMusicSwitchStopsTheMusicAndStartsItOnlyInTheMainState) {
  SetGameState(EGameState::GameMain);
  Playback().SwitchBGM(EGameState::None);
  ASSERT_TRUE(MusicPlaying());
  Core().SetBGMAudioOn(false);
  EXPECT_FALSE(MusicPlaying());
  // Still loading: switching music on waits for the main state.
  SetGameState(EGameState::Loading);
  Core().SetBGMAudioOn(true);
  EXPECT_FALSE(MusicPlaying());
  SetGameState(EGameState::GameMain);
  // The setting is already true here, and the call still starts the music: the setter acts on each
  // call, not just on a change.
  Core().SetBGMAudioOn(true);
  EXPECT_TRUE(MusicPlaying());
}

TEST_F(GL_AudioPlaybackTest, WhenATipSoundEndsTheMusicStartsAgainUnlessItWasSwitchedOff) {
  for (bool switchOff : {false, true}) {
    SCOPED_TRACE(switchOff ? "music switched off during the tip" : "music left on");
    Core().ArchivedData()._isAudioBGM = true;
    // Music is stopped before the tip, so music heard at the end was started by the tip's end.
    Playback().PlayBGM(false);
    GL_Audio* tip = Playback().PlayTips(6);
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->StopBgm());
    if (switchOff) Core().SetBGMAudioOn(false);
    // The return needs two frames beyond the whole frames in the clip; the third is spare.
    Step(static_cast<int>(tip->Clip()->Length() / 0.025f) + 3);
    ASSERT_FALSE(tip->IsActivate());
    EXPECT_EQ(MusicPlaying(), !switchOff);
  }
}

TEST_F(GL_AudioPlaybackTest, APlayerKeepsItsTipMarkWhenPlayedAgainAsAnEffect) {
  GL_Audio* tip = Playback().PlayTips(2);
  Step(40);
  ASSERT_FALSE(tip->IsActivate());
  // The end of the tip has started the music. Stopping it here makes the last check depend on the
  // second play alone.
  Playback().PlayBGM(false);
  EXPECT_EQ(Playback().Play(2), tip);
  // Play does not clear the mark that PlayTips set on the pooled object, so an ordinary effect on
  // a reused player also starts the music when it ends.
  EXPECT_TRUE(tip->StopBgm());
  Step(40);
  EXPECT_TRUE(MusicPlaying());
}

TEST_F(GL_AudioPlaybackTest, AMissingRowPlaysNothingAndSaysWhich) {
  // The log switch is static and shared with other tests, so it is put back before the first check
  // on the captured lines.
  const bool wasLog = AppSetting::isLog;
  AppSetting::isLog = true;
  platform::Log::Capture capture;
  EXPECT_EQ(Playback().Play(99), nullptr);
  EXPECT_EQ(Playback().PlayTips(99), nullptr);
  AppSetting::isLog = wasLog;
  EXPECT_EQ(capture.Count(platform::LogLevel::Warning), 2u);
  EXPECT_TRUE(capture.Contains("该音效为空+99"));
  // A failed lookup leaves no empty player object behind.
  EXPECT_EQ(Playback().AudioObject()->ChildCount(), 0u);
}

}  // namespace
}  // namespace mediatest

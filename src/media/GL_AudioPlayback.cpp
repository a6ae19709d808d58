/*
 * Starts and stops sounds by table row, using players taken from the resource pool. Play and
 * PlayTips check the effects switch, start a player through PlayAudio and move it under the
 * effects container. The music goes through PlayBGM, which keeps one player and reuses it. Init
 * makes the container and the music player and connects the save record's switches to AudioOnOff
 * and BGMOnOff.
 */
#include "media/GL_AudioPlayback.h"

#include "config/DDebug.h"
#include "media/GL_ResourcePool.h"
#include "save/GL_CoreData.h"

void GL_AudioPlayback::Init() {
  if (!_audioObject) {
    _audioObject = platform::Weak<platform::GameObject>(platform::GameObject::Create("AudioObject", GetGameObject()));
    // Makes the music player ahead of time; PlayAudio starts it and PlayBGM stops it again at
    // once.
    PlayBGM(false);
  }
  // The hooks look up the instance when called, so they hold no pointer to this object.
  GL_CoreData::instance().SetAudioPlaybackHooks([](bool on) { GL_AudioPlayback::instance().AudioOnOff(on); },
                                                [](bool on) { GL_AudioPlayback::instance().BGMOnOff(on); });
}

// [SECTION] Effects

GL_Audio* GL_AudioPlayback::Play(int tableID) {
  if (!GL_CoreData::instance().AudioOn()) return nullptr;
  GL_Audio* audio = PlayAudio(tableID);
  PlaceEffect(audio);
  return audio;
}

// The music comes back through GL_Audio::Resource_Hide, which calls PlayBGM directly and so does
// not look at the game state.
GL_Audio* GL_AudioPlayback::PlayTips(int tableID) {
  if (!GL_CoreData::instance().AudioOn()) return nullptr;
  GL_Audio* audio = PlayTipsAudio(tableID);
  PlaceEffect(audio);
  return audio;
}

void GL_AudioPlayback::AudioOnOff(bool set) {
  if (platform::GameObject* container = _audioObject.Get()) container->SetActive(set);
}

void GL_AudioPlayback::PlaceEffect(GL_Audio* audio) {
  if (!audio) return;
  platform::GameObject* container = _audioObject.Get();
  // Before Init there is no container yet; the player then stays where the pool made it.
  if (container && audio->GetGameObject()->Parent() != container) audio->GetGameObject()->SetParent(container);
}

GL_Audio* GL_AudioPlayback::PlayAudio(int tableID) {
  GL_Audio* audio = GL_ResourcePool::instance().TakeObject<GL_Audio>(tableID, EResourceType::Audio);
  if (!audio) {
    DDebug::LogWarning("该音效为空+", tableID);
    return nullptr;
  }
  // The row's settings are kept on the GL_Audio, and the source must receive them before it plays.
  if (platform::AudioSource* source = audio->Source()) {
    source->SetClip(audio->Clip());
    source->SetVolume(audio->Volume());
    source->SetLoop(audio->IsLoop());
    source->Play();
  }
  return audio;
}

GL_Audio* GL_AudioPlayback::PlayTipsAudio(int tableID) {
  GL_Audio* audio = PlayAudio(tableID);
  if (audio) audio->SetStopBgm(true);
  return audio;
}

// [SECTION] Music

void GL_AudioPlayback::SwitchBGM(EGameState gameState) {
  if (!GL_CoreData::instance().BGMAudioOn()) return;
  // None means "use the current state": it starts the music only if the state source reports
  // GameMain.
  if (gameState == EGameState::GameMain || (gameState == EGameState::None && GameState() == EGameState::GameMain))
    PlayBGM(true);
}

void GL_AudioPlayback::BGMOnOff(bool set) {
  // SwitchBGM reads the music switch again, so the save record must already say "on" when this
  // runs.
  if (set) SwitchBGM(EGameState::None);
  else PlayBGM(false);
}

void GL_AudioPlayback::PlayBGM(bool set) {
  // If the row gives no player, nothing is stored and the next call tries again.
  if (!_bgmAudio) {
    GL_Audio* audio = PlayAudio(kBgmTableID);
    if (!audio) return;
    // Beside the effects container, so the effects switch leaves the music alone.
    audio->GetGameObject()->SetParent(GetGameObject());
    _bgmAudio = platform::Weak<GL_Audio>(audio);
  }
  platform::AudioSource* source = _bgmAudio->Source();
  if (!source) return;
  // PlayBGM does not check the music switch itself; callers that start the music do so first.
  if (set) source->Play();
  else source->Stop();
}

// [SECTION] Game state

std::function<EGameState()>& GL_AudioPlayback::GameStateSource() {
  static std::function<EGameState()> source;
  return source;
}

void GL_AudioPlayback::SetGameStateSource(std::function<EGameState()> source) {
  GameStateSource() = std::move(source);
}

EGameState GL_AudioPlayback::GameState() {
  const auto& source = GameStateSource();
  return source ? source() : EGameState::None;
}

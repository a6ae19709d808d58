/*
 * Plays the recording of one question through a single player that Init makes and the class holds
 * weakly. PlayAudio moves the download window, works out the file path and starts the LoadAudio
 * routine only when the file exists. The routine loads the clip on a later frame and hands it to
 * the player. Init needs the effects container, which is null until GL_AudioPlayback::Init has
 * run.
 */
#include "game/GL_LevelAudio.h"

#include <filesystem>

#include "config/DDebug.h"
#include "core/MethodExeTool.h"
#include "media/DownloadConfig.h"
#include "media/GL_Audio.h"
#include "media/GL_AudioPlayback.h"
#include "media/GL_VersionManager.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Paths.h"
#include "platform/ui/Templates.h"
#include "tables/GameDataTable.h"

namespace {

// Both parameters are taken by value because the routine outlives the PlayAudio call that started
// it.
platform::Routine LoadAudio(platform::Weak<GL_Audio> player, std::string path) {
  co_await platform::NextFrame{};
  // Looked up after the wait, since the player may have been destroyed in between.
  GL_Audio* audio = player.Get();
  if (!audio) co_return;
  platform::Result<std::shared_ptr<platform::AudioClip>> clip = platform::AudioClip::TryLoadFile(path);
  if (!clip) {
    DDebug::LogWarning("~~~level audio ", path, " cannot be played: ", clip.error());
    co_return;
  }
  // SetClip starts no countdown; the sound itself comes from the source below.
  audio->SetClip(*clip);
  if (platform::AudioSource* source = audio->Source()) {
    source->SetClip(*clip);
    source->Play();
  }
}

}  // namespace

void GL_LevelAudio::Init() {
  platform::GameObject* parent = GL_AudioPlayback::instance().AudioObject();
  platform::GameObject* obj = platform::Templates::Instantiate("Prefab/AudioPrefab", parent);
  if (!obj) return;
  obj->SetName("levelAudio");
  GL_Audio* audio = obj->GetComponent<GL_Audio>();
  if (audio) audio->SetSource(obj->GetComponent<platform::AudioSource>());
  _audio = platform::Weak<GL_Audio>(audio);
}

std::string GL_LevelAudio::FilePath(int id) {
  // An id without a row gives an empty tag: id 12 with Audio "q" ends in LevelAudioq12.mp3,
  // without a row in LevelAudio12.mp3.
  const TableAnswerInfoData* row = GameDataTable::GetTableAnswerInfoData(id);
  const std::string tag = row ? row->Audio : std::string();
  return platform::Paths::Join(DownloadConfig::downLoadPath(), "Audio/LevelAudio" + tag + std::to_string(id) + ".mp3");
}

void GL_LevelAudio::PlayAudio(int id) {
  // Comes before the file check, so a question whose recording is missing still moves the window.
  GL_VersionManager::instance().RefreshLevel(id);
  const std::string path = FilePath(id);
  std::error_code ec;
  // With the error code, a file system error counts as a missing file instead of throwing.
  if (!std::filesystem::exists(path, ec)) return;
  MethodExeTool::StartRoutine(LoadAudio(_audio, path));
}

void GL_LevelAudio::StopAudio() {
  if (GL_Audio* audio = _audio.Get())
    if (platform::AudioSource* source = audio->Source()) source->Stop();
}

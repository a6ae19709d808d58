#pragma once
// The spoken voice-over of a question. The recordings are not shipped: the version manager
// downloads them a few levels ahead into the data folder ("/Audio/LevelAudio<Audio><id>.mp3").
// One dedicated player, "levelAudio", sits under the sound-effects container, so the effects
// switch silences it too. No screen starts a voice-over yet; the player is made and stays silent.
//
//   GL_LevelAudio audio; audio.Init(); audio.PlayAudio(question.ID);

#include <string>

#include "platform/Object.h"

class GL_Audio;

class GL_LevelAudio {
public:
  // Makes the player from "Prefab/AudioPrefab" under the effects container.
  void Init();
  // Moves the download window to `id`, then plays the question's voice-over when its file is on
  // the device; a missing file plays nothing and reports nothing.
  void PlayAudio(int id);
  // Stops the player when there is one.
  void StopAudio();

  // The file of question `id` (its answer-table row's Audio text, then the id).
  static std::string FilePath(int id);
  GL_Audio* Player() const { return _audio.Get(); }

private:
  platform::Weak<GL_Audio> _audio;
};

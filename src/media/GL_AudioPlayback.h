#pragma once
// The game's sounds: one music track and short effects, each a row of the audio table. Effect
// players are pooled GL_Audio objects placed under the container "AudioObject", so the effects
// switch hides them all at once; the music player sits beside the container, under this object.
// The save record's switches (GL_CoreData AudioOn / BGMAudioOn) reach here through the hooks Init
// registers.
//
//   GL_AudioPlayback::instance().Play(2);          // the button click
//   GL_AudioPlayback::instance().PlayTips(6);      // the level-failed voice
//   GL_AudioPlayback::instance().SwitchBGM(EGameState::GameMain);

#include <functional>

#include "core/EGameState.h"
#include "core/PersistentSingleton.h"
#include "media/GL_Audio.h"
#include "platform/GameObject.h"

class GL_AudioPlayback : public PersistentSingleton<GL_AudioPlayback> {
public:
  // The audio row of the music.
  static constexpr int kBgmTableID = 1;

  // Second boot phase: makes "AudioObject" under this object, makes the music player (stopped)
  // and registers the audio switches with GL_CoreData. Later calls only register the switches.
  void Init();

  // An effect player for row `tableID`, playing, under "AudioObject"; null when effects are off
  // or the row, clip or template is missing.
  GL_Audio* Play(int tableID);
  // The same for a tip sound: when it ends the music starts again (if music is on).
  GL_Audio* PlayTips(int tableID);
  // Starts the music when music is on and `gameState` is GameMain, or is None while the game is
  // in GameMain. Never stops it.
  void SwitchBGM(EGameState gameState);
  // Shows (true) or hides (false) "AudioObject": the effects switch.
  void AudioOnOff(bool set);
  // The music switch: true tries SwitchBGM(None), false stops the music.
  void BGMOnOff(bool set);
  // Makes the music player on first use, then starts (true) or stops (false) it.
  void PlayBGM(bool set);

  // The music player (null before it is made).
  GL_Audio* BgmAudio() const { return _bgmAudio.Get(); }
  // The container of effect players (null before Init).
  platform::GameObject* AudioObject() const { return _audioObject.Get(); }

  // Where SwitchBGM reads the game's state. The game root sets it; until then the state reads None.
  static void SetGameStateSource(std::function<EGameState()> source);

private:
  // Takes a player for the row from the pool and starts it; null (logged) when there is none.
  GL_Audio* PlayAudio(int tableID);
  GL_Audio* PlayTipsAudio(int tableID);
  // Puts an effect player under "AudioObject".
  void PlaceEffect(GL_Audio* audio);
  static EGameState GameState();
  static std::function<EGameState()>& GameStateSource();

  platform::Weak<GL_Audio> _bgmAudio;
  platform::Weak<GL_Audio> _gameBGMAudio;  // no game-mode music in this game
  platform::Weak<platform::GameObject> _audioObject;
};

#pragma once
// The behaviour of the control gallery (assets/UI/Gallery.json, `idiom-quiz --gallery`): the
// toggle group names the option that is on in a label, a button advances the progress bar a
// tenth at a time (wrapping after full), the input field echoes what was typed, the start button
// replays its pulse clip and the masked celebration, and the reward button pops (a scale tween)
// while the coin counter counts up (a value tween). It finds its nodes by name under its own node
// when it wakes; a missing one is logged once and its part of the behaviour is left out.
//
// Everything that moves plays once and comes to rest, so a gallery left alone shows a still
// picture and its frames cost next to nothing.
//
//   Options/OptionA..C (Toggle, each with a Label Text)  ->  ChosenLabel "已选：乙"
//   AdvanceButton (Button)  ->  ProgressFill (filled Image), ProgressLabel "4/10"
//   NameInput (InputField)  ->  EchoLabel "你写下：画龙点睛"
//   StartButton (Button, Animation "Pulse")  ->  Sparks (ParticleSystem) burst again
//   RewardButton (Button)  ->  pops; Amount "12,580" counts up by kReward to "12,680"

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/anim/Tween.h"

namespace platform {

class Animation;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Toggle;

class UIGallery : public Copyable<UIGallery> {
public:
  // Steps of the progress bar from empty to full.
  static constexpr int kProgressSteps = 10;

  // The progress in steps, 0..kProgressSteps.
  int Progress() const { return _progress; }
  // Shows `steps` (clamped) on the bar and its label.
  void SetProgress(int steps);

  // Coins one tap of the reward button adds.
  static constexpr int kReward = 100;
  // Seconds the counter takes to count up to a new amount.
  static constexpr float kCountSeconds = 0.8f;
  // The coins the counter counts towards.
  int Coins() const { return _coins; }
  // Counts the counter up (or down) from what it shows to `coins`, easing out.
  void SetCoins(int coins);
  // Coins written with a comma every three digits: 12580 -> "12,580".
  static std::string FormatCoins(int coins);

  void Awake() override;
  void OnDestroy() override;

private:
  void ShowChosen(Toggle* toggle);
  void ShowEcho(const std::string& typed);
  void ShowCoins(float coins);
  void Celebrate();
  void PopReward();

  int _progress = 3;
  int _coins = 12580;
  float _shownCoins = 12580;
  Weak<Image> _fill;
  Weak<Text> _progressLabel;
  Weak<Text> _chosenLabel;
  Weak<Text> _echoLabel;
  Weak<Text> _coinLabel;
  Weak<Animation> _startPulse;
  Weak<ParticleSystem> _sparks;
  Weak<GameObject> _rewardButton;
  Tween _count;
  Tween _pop;
};

}  // namespace platform

#pragma once
// The behaviour of the control gallery (assets/UI/Gallery.json, `idiom-quiz --gallery`): the
// toggle group names the option that is on in a label, a button advances the progress bar a
// tenth at a time (wrapping after full), and the input field echoes what was typed. It finds its
// nodes by name under its own node when it wakes; a missing one is logged once and its part of
// the behaviour is left out.
//
//   Options/OptionA..C (Toggle, each with a Label Text)  ->  ChosenLabel "已选：乙"
//   AdvanceButton (Button)  ->  ProgressFill (filled Image), ProgressLabel "4/10"
//   NameInput (InputField)  ->  EchoLabel "你写下：画龙点睛"

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {

class Image;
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

  void Awake() override;

private:
  void ShowChosen(Toggle* toggle);
  void ShowEcho(const std::string& typed);

  int _progress = 3;
  Weak<Image> _fill;
  Weak<Text> _progressLabel;
  Weak<Text> _chosenLabel;
  Weak<Text> _echoLabel;
};

}  // namespace platform

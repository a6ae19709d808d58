#pragma once
// The game's animated button: a plain engine button (click handlers, interactable flag, tint per
// state) that also plays the clips of the Animation on its object, by state: the first clip
// whose name contains "idle" when it starts, "down" on a press and "up" on a release. One up
// clip's length after a release (game time) it runs its release callback and goes back to idle.
// On every visual state change it gives the colour helpers below it (UI_TextChangeColor,
// UI_ImageChangeColor, its own object included) the enabled or the disabled look.
//
//   auto* buy = HostHelper::GetTheChildNodeComponetScripts<UI_Button>(root, "BtnBuy");
//   buy->_callBack = [this] { Buy(); };

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Button.h"

namespace platform {
class Animation;
}

namespace SUIFW {

class UI_ImageChangeColor;
class UI_TextChangeColor;

class UI_Button : public platform::Copyable<UI_Button, platform::Button> {
public:
  UI_Button() = default;
  // A copy keeps its settings (not the release callback) and looks its clips and colour
  // helpers up again.
  UI_Button(const UI_Button& o);

  // Runs one up clip's length after each release (a button without an Animation never runs it).
  // A release before the previous one's callback ran moves that callback to the new release.
  std::function<void()> _callBack;

  // Whether the idle clip is played (at start and after each release).
  void SetPlayIdle(bool set) { _isPlayIdle = set; }
  bool PlayIdle() const { return _isPlayIdle; }

  // The name of the first clip, in the Animation's order, whose name contains `key` ("idle",
  // "down", "up"); empty when there is none or no Animation.
  std::string StateName(std::string_view key);

  void Start() override;
  void OnPointerDown(platform::PointerEventData& e) override;
  void OnPointerUp(platform::PointerEventData& e) override;

protected:
  void DoStateTransition(platform::SelectionState state, bool instant) override;

private:
  platform::Animation* Anim();
  // Plays the state's clip from its start, unless that clip is still playing.
  void PlayState(std::string_view key);
  // The end of the up clip: the release callback, then idle again.
  void OnUpFinished();
  void CollectColorHelpers();

  std::vector<platform::Weak<UI_TextChangeColor>> _textComponents;
  std::vector<platform::Weak<UI_ImageChangeColor>> _imageComponents;
  bool _childCompGot = false;
  platform::Weak<platform::Animation> _btnAnim;
  bool _btnAnimGot = false;
  bool _isPlayIdle = true;
};

}  // namespace SUIFW

#pragma once
// The simulated full-screen video: its own canvas above every form, covering and blocking the
// whole screen, with a countdown and a progress bar. When the countdown has run the ad has paid
// out: the close button appears. "了解详情" counts as a click on the ad. Time is real time, so an
// ad plays on while the game's time scale is 0.

#include <functional>
#include <string>

#include "platform/Component.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace desktop_sdk {

class AdOverlay : public platform::Component {
public:
  static constexpr const char* kTemplate = "DesktopSdk/AdOverlay";

  struct Content {
    std::string kind;        // "激励视频", "插屏广告", ...
    std::string appName;     // the advertised app, on the card
    std::string site;        // the ad site, in small print
    std::string rewardHint;  // a floating line over the video; empty: none
    bool rewarded = true;    // the countdown promises a reward
  };
  struct Events {
    std::function<void()> completed;  // once, when the countdown has run
    std::function<void()> clicked;    // each press of the detail button
    std::function<void()> closed;     // once, when the close button is pressed
  };

  // The overlay, built under `parent` and counting down `seconds` from its first frame (so even a
  // zero countdown completes on a later frame); null (logged) when its template cannot be built.
  static AdOverlay* Show(platform::GameObject* parent, const Content& content, float seconds, Events events);

  void Update(float dt) override;

  // Seconds left of the countdown.
  float Remaining() const;
  bool Completed() const { return _completed; }
  // What the close button does: closes the ad (destroyed at the end of the frame). False, and
  // nothing happens, before the countdown has run or after it was closed.
  bool Close();

private:
  void Wire(const Content& content);
  void Advance(float seconds);

  float _seconds = 0;
  float _elapsed = 0;
  bool _rewarded = true;
  bool _completed = false;
  bool _closed = false;
  int _shownSecond = -1;
  Events _events;
  platform::Text* _countdown = nullptr;
  platform::Image* _progress = nullptr;
  platform::GameObject* _close = nullptr;
};

}  // namespace desktop_sdk

#pragma once
// The desktop SDK's ads: which kind each site is, what each display request does in the ad
// mode of the settings, and the reports the game receives (onAdImpressed, onAdPlayCompleted,
// onAdClicked, onAdClosed, onAdShowFailed), each with the ad's record.
//
//   manual   full-screen kinds play an AdOverlay a person watches and closes; banners and
//            natives show a strip at the bottom until the game closes them
//   instant  everything is reported at once and nothing is shown (tests, unattended runs)
//   fail     every request fails to show
//
// One full-screen ad at a time: a request while one plays fails to show, as on a phone.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/sdk/EADType.h"
#include "protocol/sdk/SJson.h"
#include "protocol/sdk/SSessId.h"
#include "desktop_sdk/SdkSettings.h"
#include "platform/Object.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace desktop_sdk {

class AdOverlay;

class AdPlayer {
public:
  // Sends one ad callback (by its name) with the ad's record.
  using Report = std::function<void(const char* callback, const SJson& ad)>;
  // The object the SDK's on-screen pieces live under.
  using Host = std::function<platform::GameObject*()>;

  AdPlayer(const SdkSettings& settings, Report report, Host host);
  AdPlayer(const AdPlayer&) = delete;
  AdPlayer& operator=(const AdPlayer&) = delete;
  ~AdPlayer();

  // The kind of a site by the site lists of the settings; None when it is in none.
  EADType KindOf(const std::string& site) const;
  // Whether an ad of that kind can show now: false in fail mode, for an unknown kind, and for a
  // full-screen kind while one plays.
  bool IsAvailable(int adType) const;
  // Shows the ad of `site` (see the top of this file).
  void Display(const std::string& site);
  // Takes the native or banner strip away (reported as closed); nothing when none shows.
  void CloseNative();
  void CloseBanner();
  // A line to float over the next full-screen ad ("观看完成视频可获取奖励").
  void SetRewardHint(std::string hint) { _rewardHint = std::move(hint); }

  AdMode Mode() const { return _mode; }
  void SetMode(AdMode mode) { _mode = mode; }

  // The full-screen ad on screen; null when none.
  AdOverlay* Playing() const;
  // The strip of that kind (Native or Banner) on screen; null when none.
  platform::GameObject* Strip(EADType kind) const;

private:
  struct Shown {
    platform::Weak<platform::GameObject> node;
    SJson ad;
  };
  SJson NewReport(const std::string& site, EADType kind);
  void PlayFullScreen(const SJson& ad, EADType kind, const std::string& hint);
  void ShowStrip(const SJson& ad, EADType kind);
  void CloseStrip(Shown& strip);
  void Fail(const SJson& ad, const char* why);

  const SdkSettings& _settings;
  Report _report;
  Host _host;
  AdMode _mode;
  std::string _rewardHint;
  platform::Weak<AdOverlay> _playing;
  Shown _native;
  Shown _banner;
  int _count = 0;
  // Lets callbacks from the screen notice that this player is gone.
  std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace desktop_sdk

#pragma once
// Ads by site, and what follows them. A screen asks for the ad of a site with a callback; the
// callback is kept, one per site (a second request replaces the first one's callback), and runs
// once: with true when the SDK reports the ad completed, with false when it failed to show.
// Closing an ad resolves nothing. A completed rewarded ad is reported to the server, counted,
// may be followed by an interstitial, and refreshes the player's configuration shortly after.
// _isShowAD follows full-screen ads from impression to close, so coming back from one is not
// taken for the app returning from the background (which plays the "Splash" ad).
//
//   GL_AD_Logic::instance().PlayAD(GL_AD_Interface::AD_Reward_OpenRedPack, [](bool done) {
//     if (done) GrantTheRedPacket();
//   });

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/Singleton.h"
#include "sdk/SADInfo.h"
#include "protocol/sdk/SJson.h"

class GL_AD_Logic : public Singleton<GL_AD_Logic> {
public:
  // Seconds between a completed rewarded ad and the refresh that follows it.
  static constexpr float kRefreshDelay = 0.3f;

  // [SECTION] Requests

  // Requests the ad of site `ad`. `adCallback` (may be empty) hears true when the ad completed
  // and false when it failed to show. `sceneID` is the ad scene of a rewarded site (0: the
  // normal scene). An empty site does nothing.
  void PlayAD(const std::string& ad, std::function<void(bool)> adCallback = nullptr, int sceneID = 0);
  // Vibrates the phone for `time` ms at `power`.
  void Vibrate(std::int64_t time, int power);
  // Opens the agreement form on the terms of use, or on the privacy policy.
  void Open_TermsOfUse();
  void Open_Privacy();
  // After a completed rewarded ad: plays the "AllDialog" interstitial with the ad
  // configuration's chance (parts of 10,000; 0 never, 10,000 always).
  void PLayInterstitial();

  // [SECTION] Reports from the SDK (through GL_AD_Interface)

  void AdClicked(const SJson& sj);
  void AdClosed(const SJson& sj);
  void AdImpressed(const SJson& sj);
  void AdShowFailed(const SJson& sj);
  void RealAdPlayCompleted(const SJson& sj);

  // [SECTION] State

  // A full-screen ad is on screen (between its impression and its close).
  bool IsShowAD() const { return _isShowAD; }
  // The pending request of `ad`, or null.
  const SADInfo* PendingRequest(const std::string& ad) const;

private:
  // Takes the pending request of `site` out and runs its callback with `completed`; nothing when
  // none is pending. Taken first, so a callback may request the same site again.
  void Resolve(const std::string& site, bool completed);

  bool _isShowAD = false;
  std::map<std::string, SADInfo> _adCallbackDic;
};

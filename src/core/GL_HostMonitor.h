#pragma once
// Watches the app going to the background and coming back. Until the second boot phase has
// run it ignores both. On coming back it plays the "Splash" ad unless a guide is running or an
// ad is already showing.
//
// The root, the guide and the ad logic are wired in through static hooks, so this component
// does not depend on them:
//   GL_HostMonitor::SetIsGameInitialized([] { return GL_Game::instance().IsInitialize(); });
//   GL_HostMonitor::SetIsGuideRunning([] { return GL_GuideManager::instance().IsGuiding(); });
//   GL_HostMonitor::SetIsShowingAd([] { return GL_AD_Logic::instance().IsShowAD(); });
//   GL_HostMonitor::SetPlaySplashAd([] { GL_AD_Logic::instance().PlayAD("Splash", nullptr, 0); });
// Unset hooks read false (and play nothing).

#include <functional>

#include "platform/Component.h"

class GL_HostMonitor : public platform::Component {
public:
  using Predicate = std::function<bool()>;

  // True once GL_Game's second boot phase has run.
  static void SetIsGameInitialized(Predicate isInitialized);
  // True while a tutorial guide is running.
  static void SetIsGuideRunning(Predicate isGuideRunning);
  // True while an ad is on screen.
  static void SetIsShowingAd(Predicate isShowingAd);
  // Plays the "Splash" ad placement without a callback.
  static void SetPlaySplashAd(std::function<void()> playSplashAd);
  // Clears every hook. Tests only.
  static void ResetHooksForTests();

  void OnApplicationPause(bool paused) override;

private:
  struct Hooks {
    Predicate isGameInitialized;
    Predicate isGuideRunning;
    Predicate isShowingAd;
    std::function<void()> playSplashAd;
  };
  static Hooks& Get();
  static bool Holds(const Predicate& p) { return p && p(); }
};

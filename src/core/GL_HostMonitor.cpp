/*
 * Keeps the hooks in one static struct and consults them when the app is paused or resumed. A
 * setter replaces its hook whole, and the pause handler tests the boot hook first, so neither a
 * log line nor an ad comes out before that hook reads true.
 */
#include "core/GL_HostMonitor.h"

#include "platform/base/Log.h"

GL_HostMonitor::Hooks& GL_HostMonitor::Get() {
  // Built on first use, so a setter may be called even during the static initialisation of another
  // unit.
  static Hooks hooks;
  return hooks;
}

void GL_HostMonitor::SetIsGameInitialized(Predicate isInitialized) {
  Get().isGameInitialized = std::move(isInitialized);
}
void GL_HostMonitor::SetIsGuideRunning(Predicate isGuideRunning) { Get().isGuideRunning = std::move(isGuideRunning); }
void GL_HostMonitor::SetIsShowingAd(Predicate isShowingAd) { Get().isShowingAd = std::move(isShowingAd); }
void GL_HostMonitor::SetPlaySplashAd(std::function<void()> playSplashAd) {
  Get().playSplashAd = std::move(playSplashAd);
}
void GL_HostMonitor::ResetHooksForTests() { Get() = Hooks{}; }

void GL_HostMonitor::OnApplicationPause(bool paused) {
  const Hooks& hooks = Get();
  if (!Holds(hooks.isGameInitialized)) return;
  if (paused) {
    platform::Log::Info("~~~程序进入后台时");
    return;
  }
  platform::Log::Info("~~~程序从后台进入前台时");
  if (Holds(hooks.isGuideRunning) || Holds(hooks.isShowingAd)) return;
  // Copied: playing the ad may replace the hooks.
  std::function<void()> play = hooks.playSplashAd;
  if (play) play();
}

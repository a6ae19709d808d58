/*
 * Passes ad requests on to GL_SDK and the SDK's reports on to GL_AD_Logic, logging them on the
 * way. It keeps no state of its own: GL_AD_Logic matches a completion or failure to its request by
 * the site carried in the JSON. An available ad is only logged, while clicks, closes, impressions,
 * failures and completions each reach a handler there.
 */
#include "sdk/GL_AD_Interface.h"

#include "config/AppSetting.h"
#include "config/DDebug.h"
#include "platform/base/Json.h"
#include "sdk/GL_AD_Logic.h"
#include "sdk/GL_SDK.h"

// [SECTION] Calls into the SDK

void GL_AD_Interface::PlayAD(const std::string& ad) {
  DDebug::LogError("~~~PlayAD: ", ad);
  if (AppSetting::IsSkipAD) {
    // Only the site is filled in. With the ad type left at 0, GL_AD_Logic runs the pending
    // callback with true but skips the counting, the interstitial and the delayed refresh.
    SJson skipped;
    skipped.adSite = ad;
    CB_AdPlayCompleted(skipped);
  }
  GL_SDK::instance().DisplayAd(ad);
}

bool GL_AD_Interface::IsAvailableAD(EADType type) {
  bool result = GL_SDK::instance().IsAvailableAD(type);
  DDebug::Log("~~~IsAvailableAD:", to_string(type), " result: ", result ? "True" : "False");
  return result;
}

void GL_AD_Interface::CloseNativeAd() {
  DDebug::Log("~~~CloseNativeAd.");
  GL_SDK::instance().CloseNativeAd();
}

void GL_AD_Interface::CloseBannerAd() {
  DDebug::Log("~~~CloseBannerAd.");
  GL_SDK::instance().CloseBannerAd();
}

// [SECTION] Callbacks from the SDK (GL_SDK forwards them parsed)

void GL_AD_Interface::CB_AdAvailable(const SJson& json) { DDebug::Log("~~~onAdAvailable: ", platform::Json::Write(json)); }

void GL_AD_Interface::CB_AdClicked(const SJson& json) {
  DDebug::Log("~~~onAdClicked: ", platform::Json::Write(json));
  GL_AD_Logic::instance().AdClicked(json);
}

void GL_AD_Interface::CB_AdClosed(const SJson& json) {
  DDebug::Log("~~~onAdClosed: ", platform::Json::Write(json));
  GL_AD_Logic::instance().AdClosed(json);
}

void GL_AD_Interface::CB_AdImpressed(const SJson& json) {
  DDebug::Log("~~~onAdImpressed: ", platform::Json::Write(json));
  GL_AD_Logic::instance().AdImpressed(json);
}

void GL_AD_Interface::CB_AdShowFailed(const SJson& json) {
  DDebug::Log("~~~onAdShowFailed: ", platform::Json::Write(json));
  GL_AD_Logic::instance().AdShowFailed(json);
}

void GL_AD_Interface::CB_AdPlayCompleted(const SJson& json) {
  DDebug::Log("~~~onAdPlayCompleted: ", platform::Json::Write(json));
  GL_AD_Logic::instance().RealAdPlayCompleted(json);
}

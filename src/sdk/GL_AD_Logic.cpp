/*
 * Tracks ad requests by site and acts on what the SDK reports about them. PlayAD stores the
 * callback and then hands the site to GL_AD_Interface; reports come back through that class, and a
 * completion or a failure to show ends in Resolve, which removes the entry and runs the callback.
 * Impressions and closes move the full-screen flag instead, and a rewarded impression also stores
 * its eCPM. A completed rewarded ad sets off further work before its callback runs, and a refresh
 * after a delay.
 */
#include "sdk/GL_AD_Logic.h"

#include <utility>

#include "SUIFW/SysDefine.h"
#include "SUIFW/UI_Diplomats.h"
#include "config/DDebug.h"
#include "config/GL_ConstData.h"
#include "core/GL_GameEvent.h"
#include "core/MethodExeTool.h"
#include "net/GL_PlayerData.h"
#include "net/GL_ServerCommunication.h"
#include "net/MakeRequest.h"
#include "protocol/records/Net_ViewAD.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "save/GL_CoreData.h"
#include "sdk/EADType.h"
#include "sdk/GL_AD_Interface.h"
#include "sdk/GL_SDK.h"
#include "screens/Agreement/EAgreement.h"
#include "tables/JsonHelper.h"

using SUIFW::Diplomats::Agreement::EAgreement;

namespace {

// Reports a rewarded ad to the server (WatchAd when watched, DownloadAd when clicked); no answer
// is awaited.
void ReportAd(Cmd cmd, const std::string& site) {
  Net_ViewAD request = MakeRequest<Net_ViewAD>();
  request.adid = site;
  GL_ServerCommunication::instance().Send(cmd, JsonHelper::ToJson(request));
}

}  // namespace

// [SECTION] Requests

void GL_AD_Logic::PlayAD(const std::string& ad, std::function<void(bool)> adCallback, int sceneID) {
  if (ad.empty()) return;
  // Stored before the SDK is called, because the report can arrive inside that call: with IsSkipAD
  // set, the completion is handled before GL_AD_Interface::PlayAD returns. A site that is already
  // pending keeps its single entry, and its earlier callback is dropped without being called.
  SADInfo& info = _adCallbackDic[ad];
  info._callback = std::move(adCallback);
  info._time = static_cast<float>(platform::Time::GameTime());

  GL_SDK& sdk = GL_SDK::instance();
  if (sdk.GetADType(ad) == EADType::Reward) {
    sdk.PopUp();
    sdk.EntryAdScene(sceneID == 0 ? GL_ConstData::SceneID_Normal : sceneID);
  }
  GL_AD_Interface::instance().PlayAD(ad);
}

void GL_AD_Logic::Vibrate(std::int64_t time, int power) { GL_SDK::instance().Vibrate(time, power); }

void GL_AD_Logic::Open_TermsOfUse() {
  std::function<EAgreement()> provider = [] { return EAgreement::User; };
  SUIFW::UI_Diplomats::instance().ShowUI(SUIFW::SysDefine::UI_Path_Agreement, provider);
}

void GL_AD_Logic::Open_Privacy() {
  std::function<EAgreement()> provider = [] { return EAgreement::Privacy; };
  SUIFW::UI_Diplomats::instance().ShowUI(SUIFW::SysDefine::UI_Path_Agreement, provider);
}

void GL_AD_Logic::PLayInterstitial() {
  DDebug::Log("***** 检测插屏广告");
  const int chance = GL_PlayerData::instance().Probability();
  if (chance == 0) {
    DDebug::Log("***** 当前不播放插屏广告");
    return;
  }
  const int r = platform::Random::Range(0, 10000);
  DDebug::Log("***** 当前插屏广告随机播放值：", r);
  // r is one of 10,000 values, so a chance of n plays for exactly n of them.
  if (r < chance) PlayAD(GL_AD_Interface::AD_Interstitial_AllDialog, nullptr, 0);
}

// [SECTION] Reports from the SDK (through GL_AD_Interface)

void GL_AD_Logic::AdClicked(const SJson& sj) {
  if (static_cast<EADType>(sj.adType) == EADType::Reward) ReportAd(Cmd::DownloadAd, sj.adSite);
}

void GL_AD_Logic::AdClosed(const SJson& sj) {
  switch (static_cast<EADType>(sj.adType)) {
    case EADType::Reward:
    case EADType::Interstitial:
    case EADType::Splash: _isShowAD = false; break;
    // Native and banner ads leave the flag alone, so closing one does not clear it while a
    // full-screen ad is showing.
    default: break;
  }
}

void GL_AD_Logic::AdImpressed(const SJson& sj) {
  switch (static_cast<EADType>(sj.adType)) {
    case EADType::Reward:
      GL_CoreData::instance().SetECPM(sj.adEcpm);
      _isShowAD = true;
      break;
    case EADType::Interstitial:
    case EADType::Splash: _isShowAD = true; break;
    default: break;
  }
}

void GL_AD_Logic::AdShowFailed(const SJson& sj) { Resolve(sj.adSite, false); }

void GL_AD_Logic::RealAdPlayCompleted(const SJson& sj) {
  if (static_cast<EADType>(sj.adType) == EADType::Reward) {
    ReportAd(Cmd::WatchAd, sj.adSite);
    GL_PlayerData& player = GL_PlayerData::instance();
    // Without a system configuration there is nothing to count in, so the view is not added.
    if (Net_CB_SystemConfig* config = player.SystemConfig()) config->viewAds += 1;
    // Withdrawals send the id of the last ad watched to the end.
    if (!sj.reqAdId.empty()) GL_CoreData::instance().Set_adReqAdid(sj.reqAdId);
    // The interstitial is requested under its own site, so the rewarded ad's entry stays pending
    // until Resolve below.
    PLayInterstitial();
    MethodExeTool::Invoke(MethodExeTool::Handler([] {
                            GL_GameEvent::instance().SendEvent(EEventID::RefreshGrowMoney);
                            GL_PlayerData& p = GL_PlayerData::instance();
                            // Read when the delay has passed, not when the ad ended, so a tier
                            // that arrives in between counts. A missing tier is treated like
                            // Normal and fetches the configuration again.
                            const PlayerCostState* tier = p.GetPlayerCostState();
                            if (!tier || tier->costState() == CostState::Normal) p.GetSystemConfig(nullptr, false);
                          }),
                          kRefreshDelay);
  }
  // Outside the reward branch, so interstitials and skipped ads of type 0 resolve their requests
  // too.
  Resolve(sj.adSite, true);
}

// [SECTION] State

const SADInfo* GL_AD_Logic::PendingRequest(const std::string& ad) const {
  auto it = _adCallbackDic.find(ad);
  return it == _adCallbackDic.end() ? nullptr : &it->second;
}

void GL_AD_Logic::Resolve(const std::string& site, bool completed) {
  auto it = _adCallbackDic.find(site);
  // A report for a site with nothing pending stops here, so a repeated completion does not run the
  // same callback twice.
  if (it == _adCallbackDic.end()) return;
  // Moved out first, because erase destroys the entry that holds it.
  std::function<void(bool)> callback = std::move(it->second._callback);
  _adCallbackDic.erase(it);
  if (callback) callback(completed);
}

#include "desktop_sdk/AdPlayer.h"

#include <algorithm>
#include <cstdio>

#include "desktop_sdk/AdOverlay.h"
#include "desktop_sdk/SdkView.h"
#include "platform/GameObject.h"
#include "platform/base/Cat.h"
#include "platform/base/Log.h"
#include "platform/Random.h"
#include "platform/ui/Text.h"

namespace desktop_sdk {

namespace {

constexpr const char* kStripTemplate = "DesktopSdk/BannerAd";
// A native strip sits on top of the banner's place.
constexpr float kNativeLift = 120;

bool IsFullScreen(EADType kind) {
  return kind == EADType::Reward || kind == EADType::Interstitial || kind == EADType::Splash;
}

const char* KindLabel(EADType kind) {
  switch (kind) {
    case EADType::Reward:
      return "激励视频";
    case EADType::Interstitial:
      return "插屏广告";
    case EADType::Splash:
      return "开屏广告";
    case EADType::Native:
      return "原生广告";
    case EADType::Banner:
      return "横幅广告";
    case EADType::None:
      break;
  }
  return "广告";
}

bool Contains(const std::vector<std::string>& list, const std::string& site) {
  return std::find(list.begin(), list.end(), site) != list.end();
}

}  // namespace

AdPlayer::AdPlayer(const SdkSettings& settings, Report report, Host host)
    : _settings(settings), _report(std::move(report)), _host(std::move(host)), _mode(settings.Ads()) {}

AdPlayer::~AdPlayer() = default;

EADType AdPlayer::KindOf(const std::string& site) const {
  if (Contains(_settings.rewardSites, site)) return EADType::Reward;
  if (Contains(_settings.interstitialSites, site)) return EADType::Interstitial;
  if (Contains(_settings.nativeSites, site)) return EADType::Native;
  if (Contains(_settings.bannerSites, site)) return EADType::Banner;
  if (Contains(_settings.splashSites, site)) return EADType::Splash;
  return EADType::None;
}

bool AdPlayer::IsAvailable(int adType) const {
  if (_mode == AdMode::Fail || adType < static_cast<int>(EADType::Reward) || adType > static_cast<int>(EADType::Splash))
    return false;
  return !(IsFullScreen(static_cast<EADType>(adType)) && Playing());
}

AdOverlay* AdPlayer::Playing() const {
  AdOverlay* overlay = _playing.Get();
  return overlay && !overlay->IsDestroyRequested() ? overlay : nullptr;
}

platform::GameObject* AdPlayer::Strip(EADType kind) const {
  const Shown& strip = kind == EADType::Native ? _native : _banner;
  platform::GameObject* node = strip.node.Get();
  return node && !node->IsDestroyRequested() ? node : nullptr;
}

SJson AdPlayer::NewReport(const std::string& site, EADType kind) {
  SJson ad;
  ad.adSite = site;
  ad.adType = static_cast<int>(kind);
  double ecpm = _settings.adEcpmMin + (_settings.adEcpmMax - _settings.adEcpmMin) * platform::Random::Value();
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", ecpm);
  ad.adEcpm = text;
  char id[16];
  std::snprintf(id, sizeof id, "%08x", platform::Random::NextUInt());
  ad.reqAdId = platform::Cat("desk-ad-", ++_count, "-", id);
  return ad;
}

void AdPlayer::Fail(const SJson& ad, const char* why) {
  platform::Log::Warning(platform::Cat("desktop SDK: ad '", ad.adSite, "' not shown: ", why));
  _report("onAdShowFailed", ad);
}

void AdPlayer::Display(const std::string& site) {
  const EADType kind = KindOf(site);
  SJson ad = NewReport(site, kind);
  std::string hint = std::move(_rewardHint);
  _rewardHint.clear();
  if (kind == EADType::None) return Fail(ad, "the site is in none of the site lists of the SDK settings");
  if (_mode == AdMode::Fail) return Fail(ad, "the ad mode is fail");
  if (IsFullScreen(kind)) {
    if (Playing()) return Fail(ad, "another full-screen ad is playing");
    if (_mode == AdMode::Instant) {
      for (const char* callback : {"onAdImpressed", "onAdPlayCompleted", "onAdClosed"}) _report(callback, ad);
      return;
    }
    return PlayFullScreen(ad, kind, hint);
  }
  if (_mode == AdMode::Instant) return _report("onAdImpressed", ad);
  ShowStrip(ad, kind);
}

void AdPlayer::PlayFullScreen(const SJson& ad, EADType kind, const std::string& hint) {
  AdOverlay::Content content;
  content.kind = KindLabel(kind);
  content.appName = _settings.productName;
  content.site = ad.adSite;
  content.rewardHint = hint;
  content.rewarded = kind == EADType::Reward;
  std::weak_ptr<char> alive = _alive;
  auto send = [this, alive, ad](const char* callback) {
    if (!alive.expired()) _report(callback, ad);
  };
  AdOverlay::Events events;
  events.completed = [send] { send("onAdPlayCompleted"); };
  events.clicked = [send] { send("onAdClicked"); };
  events.closed = [this, alive, send] {
    if (!alive.expired()) _playing.Reset();
    send("onAdClosed");
  };
  AdOverlay* overlay = AdOverlay::Show(_host(), content, _settings.adSeconds, std::move(events));
  if (!overlay) return Fail(ad, "its overlay cannot be built");
  _playing = platform::Weak<AdOverlay>(overlay);
  // The overlay completes on a later frame at the earliest, so the impression always comes first.
  _report("onAdImpressed", ad);
}

void AdPlayer::ShowStrip(const SJson& ad, EADType kind) {
  Shown& strip = kind == EADType::Native ? _native : _banner;
  // A new request for the same slot replaces what shows there.
  if (Strip(kind)) CloseStrip(strip);
  platform::GameObject* node = SdkView::Build(kStripTemplate, _host());
  if (!node) return Fail(ad, "its strip cannot be built");
  node->SetName(kind == EADType::Native ? "SdkNativeAd" : "SdkBannerAd");
  if (platform::GameObject* card = SdkView::Find(node, "Strip"); card && kind == EADType::Native)
    card->Rect().SetAnchoredPosition(card->Rect().AnchoredPosition() + platform::Vec2{0, kNativeLift});
  SdkView::SetText(node, "SdkBannerKind", platform::Cat(KindLabel(kind), " · 广告位 ", ad.adSite));
  strip.node = platform::Weak<platform::GameObject>(node);
  strip.ad = ad;
  _report("onAdImpressed", ad);
}

void AdPlayer::CloseStrip(Shown& strip) {
  platform::GameObject* node = strip.node.Get();
  strip.node.Reset();
  if (!node || node->IsDestroyRequested()) return;
  platform::GameObject::Destroy(node);
  _report("onAdClosed", strip.ad);
}

void AdPlayer::CloseNative() { CloseStrip(_native); }

void AdPlayer::CloseBanner() { CloseStrip(_banner); }

}  // namespace desktop_sdk

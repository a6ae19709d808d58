/*
 * Answers ad requests by site: Display works out the kind, makes a record, then fails it, reports
 * it at once or puts something on screen, depending on the mode. Full-screen ads run in an
 * AdOverlay whose events come back as reports, while native and banner ads have one strip slot
 * each. The record made for a request goes with each of its reports. On-screen objects are held
 * weakly, so lookups check that they still exist.
 */
#include "desktop_sdk/AdPlayer.h"

#include <algorithm>
#include <cstdio>

#include "desktop_sdk/AdOverlay.h"
#include "desktop_sdk/SdkView.h"
#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/Random.h"
#include "platform/ui/Text.h"

namespace desktop_sdk {

namespace {

constexpr const char* kStripTemplate = "DesktopSdk/BannerAd";
// A native strip sits on top of the banner's place.
constexpr float kNativeLift = 120;

bool IsFullScreen(AdKind kind) {
  return kind == AdKind::Reward || kind == AdKind::Interstitial || kind == AdKind::Splash;
}

const char* KindLabel(AdKind kind) {
  switch (kind) {
    case AdKind::Reward:
      return "激励视频";
    case AdKind::Interstitial:
      return "插屏广告";
    case AdKind::Splash:
      return "开屏广告";
    case AdKind::Native:
      return "原生广告";
    case AdKind::Banner:
      return "横幅广告";
    case AdKind::None:
      break;
  }
  return "广告";
}

bool Contains(const std::vector<std::string>& list, const std::string& site) {
  return std::find(list.begin(), list.end(), site) != list.end();
}

}  // namespace

// Keeps a reference to `settings`, which must therefore outlive the player. Only the ad mode is
// copied, so SetMode changes it here without touching the settings.
AdPlayer::AdPlayer(const SdkSettings& settings, Report report, Host host)
    : _settings(settings), _report(std::move(report)), _host(std::move(host)), _mode(settings.Ads()) {}

AdPlayer::~AdPlayer() = default;

AdKind AdPlayer::KindOf(const std::string& site) const {
  // The lists are tried in this order and the first match wins: a site in both the reward and the
  // banner list is a reward ad.
  if (Contains(_settings.rewardSites, site)) return AdKind::Reward;
  if (Contains(_settings.interstitialSites, site)) return AdKind::Interstitial;
  if (Contains(_settings.nativeSites, site)) return AdKind::Native;
  if (Contains(_settings.bannerSites, site)) return AdKind::Banner;
  if (Contains(_settings.splashSites, site)) return AdKind::Splash;
  return AdKind::None;
}

bool AdPlayer::IsAvailable(int adType) const {
  // The range test relies on Reward being the lowest and Splash the highest value of a real kind;
  // a new kind has to fall between them to be accepted.
  if (_mode == AdMode::Fail || adType < static_cast<int>(AdKind::Reward) || adType > static_cast<int>(AdKind::Splash))
    return false;
  return !(IsFullScreen(static_cast<AdKind>(adType)) && Playing());
}

AdOverlay* AdPlayer::Playing() const {
  AdOverlay* overlay = _playing.Get();
  // A closed overlay lives on until the end of the frame, so one already marked for destruction
  // counts as gone.
  return overlay && !overlay->IsDestroyRequested() ? overlay : nullptr;
}

platform::GameObject* AdPlayer::Strip(AdKind kind) const {
  const Shown& strip = kind == AdKind::Native ? _native : _banner;
  platform::GameObject* node = strip.node.Get();
  return node && !node->IsDestroyRequested() ? node : nullptr;
}

AdReport AdPlayer::NewReport(const std::string& site, AdKind kind) {
  AdReport ad;
  ad.adSite = site;
  ad.adType = static_cast<int>(kind);
  // A random point between the two limits: with 10 and 50, a draw of 0.25 gives "20.00".
  double ecpm = _settings.adEcpmMin + (_settings.adEcpmMax - _settings.adEcpmMin) * platform::Random::Value();
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", ecpm);
  ad.adEcpm = text;
  char id[16];
  std::snprintf(id, sizeof id, "%08x", platform::Random::NextUInt());
  ad.reqAdId = platform::Cat("desk-ad-", ++_count, "-", id);
  return ad;
}

void AdPlayer::Fail(const AdReport& ad, const char* why) {
  platform::Log::Warning(platform::Cat("desktop SDK: ad '", ad.adSite, "' not shown: ", why));
  _report("onAdShowFailed", ad);
}

void AdPlayer::Display(const std::string& site) {
  const AdKind kind = KindOf(site);
  AdReport ad = NewReport(site, kind);
  // The hint is used up by the next request whatever becomes of it, even one that fails or shows a
  // strip.
  std::string hint = std::move(_rewardHint);
  _rewardHint.clear();
  if (kind == AdKind::None) return Fail(ad, "the site is in none of the site lists of the SDK settings");
  if (_mode == AdMode::Fail) return Fail(ad, "the ad mode is fail");
  if (IsFullScreen(kind)) {
    if (Playing()) return Fail(ad, "another full-screen ad is playing");
    if (_mode == AdMode::Instant) {
      for (const char* callback : {"onAdImpressed", "onAdPlayCompleted", "onAdClosed"}) _report(callback, ad);
      return;
    }
    return PlayFullScreen(ad, kind, hint);
  }
  // No strip is made here, so closing the slot later sends no onAdClosed for this ad.
  if (_mode == AdMode::Instant) return _report("onAdImpressed", ad);
  ShowStrip(ad, kind);
}

void AdPlayer::PlayFullScreen(const AdReport& ad, AdKind kind, const std::string& hint) {
  AdOverlay::Content content;
  content.kind = KindLabel(kind);
  content.appName = _settings.productName;
  content.site = ad.adSite;
  content.rewardHint = hint;
  content.rewarded = kind == AdKind::Reward;
  std::weak_ptr<char> alive = _alive;
  // Holds its own copy of the record, because the overlay fires these events long after Display's
  // local record is gone. The overlay can also outlive the player, so `alive` is tested before
  // `this` is used.
  auto send = [this, alive, ad](const char* callback) {
    if (!alive.expired()) _report(callback, ad);
  };
  AdOverlay::Events events;
  events.completed = [send] { send("onAdPlayCompleted"); };
  events.clicked = [send] { send("onAdClicked"); };
  events.closed = [this, alive, send] {
    // Forgotten before the report goes out: the overlay is not yet marked for destruction at this
    // point, so a handler asking for the next ad would otherwise be refused as one still playing.
    if (!alive.expired()) _playing.Reset();
    send("onAdClosed");
  };
  AdOverlay* overlay = AdOverlay::Show(_host(), content, _settings.adSeconds, std::move(events));
  if (!overlay) return Fail(ad, "its overlay cannot be built");
  _playing = platform::Weak<AdOverlay>(overlay);
  // The overlay completes on a later frame at the earliest, so the impression always comes first.
  _report("onAdImpressed", ad);
}

void AdPlayer::ShowStrip(const AdReport& ad, AdKind kind) {
  Shown& strip = kind == AdKind::Native ? _native : _banner;
  // A new request for the same slot replaces what shows there.
  if (Strip(kind)) CloseStrip(strip);
  platform::GameObject* node = SdkView::Build(kStripTemplate, _host());
  if (!node) return Fail(ad, "its strip cannot be built");
  node->SetName(kind == AdKind::Native ? "SdkNativeAd" : "SdkBannerAd");
  if (platform::GameObject* card = SdkView::Find(node, "Strip"); card && kind == AdKind::Native)
    card->Rect().SetAnchoredPosition(card->Rect().AnchoredPosition() + platform::Vec2{0, kNativeLift});
  SdkView::SetText(node, "SdkBannerKind", platform::Cat(KindLabel(kind), " · 广告位 ", ad.adSite));
  strip.node = platform::Weak<platform::GameObject>(node);
  strip.ad = ad;
  _report("onAdImpressed", ad);
}

void AdPlayer::CloseStrip(Shown& strip) {
  platform::GameObject* node = strip.node.Get();
  // Emptied first, so a second close finds nothing. A strip that something else already destroyed
  // is dropped without a report.
  strip.node.Reset();
  if (!node || node->IsDestroyRequested()) return;
  platform::GameObject::Destroy(node);
  _report("onAdClosed", strip.ad);
}

void AdPlayer::CloseNative() { CloseStrip(_native); }

void AdPlayer::CloseBanner() { CloseStrip(_banner); }

}  // namespace desktop_sdk

/*
 * Plays a simulated video ad as a component on a node built from a template. Show stores the
 * settings, wires the controls and draws the starting state; after that Update feeds unscaled time
 * into Advance, which moves the bar and the number until the countdown is done. Close refuses to
 * act before then. Completion and closing each fire their event once, guarded by _completed and
 * _closed.
 */
#include "desktop_sdk/AdOverlay.h"

#include <cmath>
#include <utility>

#include "desktop_sdk/SdkView.h"
#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace desktop_sdk {

AdOverlay* AdOverlay::Show(platform::GameObject* parent, const Content& content, float seconds, Events events) {
  platform::GameObject* root = SdkView::Build(kTemplate, parent);
  if (!root) return nullptr;
  AdOverlay* overlay = root->AddComponent<AdOverlay>();
  overlay->_seconds = seconds;
  overlay->_rewarded = content.rewarded;
  overlay->_events = std::move(events);
  overlay->Wire(content);
  // A step of zero draws the first number and the bar at once but cannot complete the ad, because
  // Advance completes only on a step above 0.
  overlay->Advance(0);
  return overlay;
}

void AdOverlay::Wire(const Content& content) {
  platform::GameObject* root = GetGameObject();
  SdkView::SetText(root, "SdkAdKind", content.kind);
  SdkView::SetText(root, "SdkAdAppName", content.appName);
  SdkView::SetText(root, "SdkAdSite", "桌面模拟广告\n广告位 " + content.site);
  if (!content.rewardHint.empty()) {
    SdkView::SetText(root, "SdkAdRewardHint", content.rewardHint);
    if (platform::GameObject* hint = SdkView::Find(root, "RewardHint")) hint->SetActive(true);
  }
  _countdown = SdkView::Get<platform::Text>(root, "SdkAdCountdown");
  _progress = SdkView::Get<platform::Image>(root, "SdkAdProgress");
  _close = SdkView::Find(root, "SdkAdClose");
  if (auto* close = SdkView::Get<platform::Button>(root, "SdkAdClose")) close->OnClick() += [this] { Close(); };
  if (auto* detail = SdkView::Get<platform::Button>(root, "SdkAdDetail"))
    detail->OnClick() += [this] {
      if (_events.clicked && !_closed) _events.clicked();
    };
}

void AdOverlay::Update(float /*dt*/) { Advance(platform::Time::UnscaledDeltaTime()); }

float AdOverlay::Remaining() const { return _seconds > _elapsed ? _seconds - _elapsed : 0; }

void AdOverlay::Advance(float seconds) {
  if (_closed) return;
  _elapsed += seconds;
  if (_progress) _progress->SetFillAmount(_seconds > 0 ? _elapsed / _seconds : 1);
  if (!_completed && seconds > 0 && _elapsed + 1e-4f >= _seconds) {
    // Set before the event runs, so a handler may call Close() straight away; no member is touched
    // after the handler returns.
    _completed = true;
    if (_countdown) _countdown->SetText(_rewarded ? "奖励已到账" : "广告播放完毕");
    if (_close) _close->SetActive(true);
    if (_events.completed) _events.completed();
    return;
  }
  if (_completed) return;
  // Whole seconds left, as a video player counts them: 5 4 3 2 1.
  int second = static_cast<int>(std::ceil(Remaining() - 1e-4f));
  // The tolerance absorbs float error: with 5 seconds and 1.0 elapsed, ceil(3.9999) gives 4. The
  // label is rewritten only when that number changes.
  if (second != _shownSecond && _countdown) {
    _shownSecond = second;
    _countdown->SetText(platform::Cat(second, _rewarded ? " 秒后可获得奖励" : " 秒后可关闭"));
  }
}

bool AdOverlay::Close() {
  if (!_completed || _closed) return false;
  // Set before the event, so a handler that calls Close() again gets false instead of a second
  // report.
  _closed = true;
  if (_events.closed) _events.closed();
  platform::GameObject::Destroy(GetGameObject());
  return true;
}

}  // namespace desktop_sdk

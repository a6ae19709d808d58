/*
 * Shows queued texts one after another on a single panel that is reused for each. The front of the
 * queue is always the notice on screen, so it stays queued until its time is up, and an empty
 * queue goes with an inactive panel.
 */
#include "desktop_sdk/NoticeBoard.h"

#include <algorithm>
#include <utility>

#include "desktop_sdk/SdkView.h"
#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace desktop_sdk {

namespace {

constexpr float kFadeIn = 0.15f;
constexpr float kFadeOut = 0.25f;

}  // namespace

NoticeBoard* NoticeBoard::Create(platform::GameObject* parent, float seconds) {
  platform::GameObject* root = SdkView::Build(kTemplate, parent);
  if (!root) return nullptr;
  NoticeBoard* board = root->AddComponent<NoticeBoard>();
  board->_seconds = seconds;
  board->_text = SdkView::Get<platform::Text>(root, "SdkNoticeText");
  board->_group = root->GetComponent<platform::CanvasGroup>();
  root->SetActive(false);
  return board;
}

void NoticeBoard::Post(std::string text) {
  platform::Log::Info(platform::Cat("desktop SDK notice: ", text));
  _queue.push_back(std::move(text));
  // Only a notice that finds the queue empty is shown now; later ones wait for Update, so they
  // never cut the current one short.
  if (_queue.size() == 1) ShowHead();
}

std::string NoticeBoard::Current() const { return _queue.empty() ? std::string() : _queue.front(); }

void NoticeBoard::ShowHead() {
  _shownFor = 0;
  if (_text) _text->SetText(_queue.front());
  if (_group) _group->SetAlpha(0);
  GetGameObject()->SetActive(true);
}

void NoticeBoard::Update(float /*dt*/) {
  if (_queue.empty()) return;
  // Unscaled time keeps notices moving while game time is slowed or paused.
  _shownFor += platform::Time::UnscaledDeltaTime();
  if (_shownFor >= _seconds) {
    _queue.pop_front();
    if (_queue.empty()) {
      GetGameObject()->SetActive(false);
      return;
    }
    ShowHead();
    return;
  }
  // The smallest of three ramps wins. With 1.6 seconds, 0.075 shown gives 0.5 (fading in), 0.8
  // gives 1, and 1.5 gives 0.1 / 0.25 = 0.4 (fading out).
  float alpha = std::min({1.0f, _shownFor / kFadeIn, (_seconds - _shownFor) / kFadeOut});
  if (_group) _group->SetAlpha(alpha);
}

}  // namespace desktop_sdk

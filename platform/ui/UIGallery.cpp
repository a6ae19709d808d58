/*
 * Connects a set of controls to small visible reactions. Awake finds the nodes by name, shows the
 * starting state and subscribes handlers to the controls; the handlers then update labels or start
 * animations through weak handles, so an absent part is skipped. The progress and coin values live
 * here, and the bar and labels are set from them. The counter and the reward pop each own a tween,
 * which is killed before a restart and when the component is destroyed.
 */
#include "platform/ui/UIGallery.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/anim/Animation.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {

namespace {
// The named node's component, or null and a line that says what the gallery misses.
template <class T>
T* Part(GameObject* root, const char* name, const char* type) {
  // A missing node and a node without the component end the same way: one log line and null.
  GameObject* node = root->FindDeep(name);
  T* part = node ? node->GetComponent<T>() : nullptr;
  if (!part) Log::Error(Cat("UIGallery on '", root->Path(), "': no ", type, " '", name, "' below it; that part stays still"));
  return part;
}

// The label text of a toggle: its first Text below it.
std::string LabelOf(Toggle* toggle) {
  Text* label = toggle->GetGameObject()->GetComponentInChildren<Text>();
  return label ? label->GetText() : std::string();
}
}  // namespace

void UIGallery::SetProgress(int steps) {
  _progress = std::clamp(steps, 0, kProgressSteps);
  // The cast makes this a float division, 4 of 10 giving 0.4; with integers each step below full
  // would give 0.
  if (Image* fill = _fill.Get()) fill->SetFillAmount(static_cast<float>(_progress) / kProgressSteps);
  if (Text* label = _progressLabel.Get()) label->SetText(Cat(_progress, "/", kProgressSteps));
}

std::string UIGallery::FormatCoins(int coins) {
  // Widened before the sign flips, because the lowest int has no positive counterpart in int.
  std::string digits = std::to_string(coins < 0 ? -static_cast<long long>(coins) : coins);
  // Works from the right, so the positions still to come stay valid: 1234567 gets commas at 4 and
  // then at 1, giving 1,234,567. Stopping at 0 keeps 123 from becoming ,123.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return coins < 0 ? "-" + digits : digits;
}

void UIGallery::SetCoins(int coins) {
  // The target changes at once while the shown number trails behind, so two quick rewards from
  // 12580 aim at 12680 and then 12780.
  _coins = coins;
  // A tap during the count goes on from the number shown, so the counter never jumps back.
  _count.Kill();
  _count = Tween::Float(_shownCoins, static_cast<float>(coins), kCountSeconds, [this](float v) { ShowCoins(v); })
               .SetEase(Ease::OutQuad)
               .SetHost(GetGameObject());
}

void UIGallery::ShowCoins(float coins) {
  // Kept unrounded, so an interrupted count resumes from the exact value; only the label is
  // rounded.
  _shownCoins = coins;
  if (Text* label = _coinLabel.Get()) label->SetText(FormatCoins(static_cast<int>(std::lround(coins))));
}

void UIGallery::Celebrate() {
  if (Animation* pulse = _startPulse.Get()) pulse->Play("Pulse");
  if (ParticleSystem* sparks = _sparks.Get()) sparks->Play();
}

void UIGallery::PopReward() {
  GameObject* button = _rewardButton.Get();
  if (!button) return;
  // Out and back once; a tap during the pop starts it over from the resting size.
  _pop.Kill();
  button->Rect().SetLocalScale({1, 1, 1});
  _pop = Tween::Scale(button, {1.12f, 1.12f, 1}, 0.12f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
}

void UIGallery::Awake() {
  GameObject* root = GetGameObject();
  _fill = Part<Image>(root, "ProgressFill", "Image");
  _progressLabel = Part<Text>(root, "ProgressLabel", "Text");
  _chosenLabel = Part<Text>(root, "ChosenLabel", "Text");
  _echoLabel = Part<Text>(root, "EchoLabel", "Text");
  _coinLabel = Part<Text>(root, "Amount", "Text");
  _startPulse = Part<Animation>(root, "StartButton", "Animation");
  _sparks = Part<ParticleSystem>(root, "Sparks", "ParticleSystem");
  // These need the handles found above, and they replace whatever the template had in the bar and
  // labels.
  SetProgress(_progress);
  ShowCoins(static_cast<float>(_coins));

  if (auto* button = Part<Button>(root, "StartButton", "Button")) button->OnClick() += [this] { Celebrate(); };
  if (auto* button = Part<Button>(root, "RewardButton", "Button")) {
    _rewardButton = button->GetGameObject();
    button->OnClick() += [this] {
      PopReward();
      SetCoins(_coins + kReward);
    };
  }

  // Full stays visible until the next tap: 9 goes to 10, and 10 goes to 0.
  if (auto* button = Part<Button>(root, "AdvanceButton", "Button"))
    button->OnClick() += [this] { SetProgress(_progress >= kProgressSteps ? 0 : _progress + 1); };
  for (const char* name : {"OptionA", "OptionB", "OptionC"}) {
    Toggle* toggle = Part<Toggle>(root, name, "Toggle");
    if (!toggle) continue;
    // The handler belongs to the toggle it captures, so the raw pointer is used only while that
    // toggle raises its event. Turning off is ignored, since the label names the option that came
    // on.
    toggle->OnValueChanged() += [this, toggle](bool on) {
      if (on) ShowChosen(toggle);
    };
    // Subscribing does not report the present state, so an option that starts on is shown here.
    if (toggle->IsOn()) ShowChosen(toggle);
  }
  if (auto* input = Part<InputField>(root, "NameInput", "InputField")) {
    input->OnValueChanged() += [this](const std::string& typed) { ShowEcho(typed); };
    ShowEcho(input->GetText());
  }
}

void UIGallery::OnDestroy() {
  // The counter's setter reaches into this component.
  _count.Kill();
  _pop.Kill();
}

void UIGallery::ShowChosen(Toggle* toggle) {
  if (Text* label = _chosenLabel.Get()) label->SetText("已选：" + LabelOf(toggle));
}

void UIGallery::ShowEcho(const std::string& typed) {
  if (Text* label = _echoLabel.Get()) label->SetText(typed.empty() ? "你写下：……" : "你写下：" + typed);
}

}  // namespace platform

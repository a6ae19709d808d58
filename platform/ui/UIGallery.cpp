#include "platform/ui/UIGallery.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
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
  if (Image* fill = _fill.Get()) fill->SetFillAmount(static_cast<float>(_progress) / kProgressSteps);
  if (Text* label = _progressLabel.Get()) label->SetText(Cat(_progress, "/", kProgressSteps));
}

void UIGallery::Awake() {
  GameObject* root = GetGameObject();
  _fill = Part<Image>(root, "ProgressFill", "Image");
  _progressLabel = Part<Text>(root, "ProgressLabel", "Text");
  _chosenLabel = Part<Text>(root, "ChosenLabel", "Text");
  _echoLabel = Part<Text>(root, "EchoLabel", "Text");
  SetProgress(_progress);

  if (auto* button = Part<Button>(root, "AdvanceButton", "Button"))
    button->OnClick() += [this] { SetProgress(_progress >= kProgressSteps ? 0 : _progress + 1); };
  for (const char* name : {"OptionA", "OptionB", "OptionC"}) {
    Toggle* toggle = Part<Toggle>(root, name, "Toggle");
    if (!toggle) continue;
    toggle->OnValueChanged() += [this, toggle](bool on) {
      if (on) ShowChosen(toggle);
    };
    if (toggle->IsOn()) ShowChosen(toggle);
  }
  if (auto* input = Part<InputField>(root, "NameInput", "InputField")) {
    input->OnValueChanged() += [this](const std::string& typed) { ShowEcho(typed); };
    ShowEcho(input->GetText());
  }
}

void UIGallery::ShowChosen(Toggle* toggle) {
  if (Text* label = _chosenLabel.Get()) label->SetText("已选：" + LabelOf(toggle));
}

void UIGallery::ShowEcho(const std::string& typed) {
  if (Text* label = _echoLabel.Get()) label->SetText(typed.empty() ? "你写下：……" : "你写下：" + typed);
}

}  // namespace platform

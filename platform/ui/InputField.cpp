/*
 * Edits a single line of text and shows it through a Text component, with a placeholder while it
 * is empty. The text lives in _value as code points, which caret, limit and erasing all count in;
 * Changed derives the UTF-8 _text from it, refreshes the display and raises the change event.
 * Selection or a click starts editing, after which OnUpdateSelected passes the frame's input
 * events to Process until Enter, Back, deselection or disabling ends it. An IME composition stays
 * outside _value and is only merged in for display.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/input/InputEvents.h"
#include "platform/base/Utf8.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputCaret.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {
// One blink: on for half, off for half (real seconds).
constexpr double kBlinkPeriod = 1.06;

std::string Encode(const std::u32string& chars) {
  std::string out;
  for (char32_t cp : chars) Utf8::Append(out, cp);
  return out;
}
}  // namespace

// [SECTION] Content

bool InputField::Accepts(const std::u32string& text, size_t pos, char32_t cp) const {
  if (cp == U'\n' || cp == U'\r' || cp < 0x20) return false;  // one line, no control characters
  switch (_contentType) {
    case InputContentType::Standard: return true;
    case InputContentType::IntegerNumber:
      // No digit may go in front of a leading minus: with "-5" and the caret at 0, typing 3 is
      // refused.
      if (cp >= U'0' && cp <= U'9') return !(pos == 0 && !text.empty() && text[0] == U'-');
      // A minus is taken only at the very start and only once, so "5" can become "-5" but not
      // "--5".
      return cp == U'-' && pos == 0 && (text.empty() || text[0] != U'-');
  }
  return false;
}

// Filters a whole text by the same rule as typing, judging each code point against what was kept
// so far: as an integer, "1a-2" becomes "12". `text` may be a view of _text itself, so it is read
// to the end before Changed rewrites _text.
void InputField::Assign(std::string_view text, bool notify) {
  std::u32string value;
  for (char32_t cp : Utf8::Decode(text)) {
    if (_characterLimit > 0 && static_cast<int>(value.size()) >= _characterLimit) break;
    if (Accepts(value, value.size(), cp)) value.push_back(cp);
  }
  // Compared after filtering, so a text that comes down to the present value raises no event and
  // leaves the caret alone.
  if (value == _value) return;
  _value = std::move(value);
  // The caret must never pass the end of _value, since Insert uses it as an index.
  _caret = std::min(_caret, _value.size());
  if (_focused) _caret = _value.size();
  Changed(notify);
}

void InputField::SetCharacterLimit(int limit) {
  _characterLimit = limit > 0 ? limit : 0;
  // Assigning the current text again cuts it to the new limit: "hello" with limit 3 becomes "hel",
  // and listeners are told.
  if (_characterLimit > 0 && static_cast<int>(_value.size()) > _characterLimit) Assign(_text, true);
}

void InputField::SetContentType(InputContentType type) {
  if (_contentType == type) return;
  _contentType = type;
  Assign(_text, true);
}

void InputField::Changed(bool notify) {
  // _text comes first because the display reads it, and listeners run last so they find text and
  // display in step.
  _text = Encode(_value);
  UpdateDisplay();
  if (notify) _onValueChanged.Invoke(_text);
}

// [SECTION] Parts

void InputField::SetTextComponent(Text* text) {
  _textComponent = text;
  // Drops a reference still waiting to be resolved; otherwise Awake would replace the Text chosen
  // here.
  _textRef = {};
  if (text) {
    text->SetSupportRichText(false);  // typed "<" must stay a character
    GameObject* node = text->GetGameObject();
    // Reuses a caret already on the node, so setting the same Text again, as Awake does, adds no
    // second one.
    if (InputCaret* caret = node->GetComponent<InputCaret>()) caret->SetField(this);
    else node->AddComponent<InputCaret>()->SetField(this);
  }
  UpdateDisplay();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  _placeholder = placeholder;
  _placeholderRef = {};
  UpdateDisplay();
}

std::string InputField::DisplayText() const {
  if (_composition.empty()) return _text;
  std::u32string shown = _value;
  std::u32string comp = Utf8::Decode(_composition);
  // Shows the composition at the caret without storing it: "ab" with the caret at 1 and "x"
  // composed reads "axb".
  shown.insert(std::min(_caret, shown.size()), comp);
  return Encode(shown);
}

void InputField::UpdateDisplay() {
  if (Text* t = _textComponent.Get()) t->SetText(DisplayText());
  if (Graphic* p = _placeholder.Get()) p->SetEnabled(_value.empty() && _composition.empty());
}

// [SECTION] Editing

void InputField::ActivateInputField() {
  if (_focused || !IsActiveAndEnabled() || !IsInteractable()) return;
  // Set before Select below, because OnSelect calls this method again and must then return at
  // once.
  _focused = true;
  // Existing text counts as selected as a whole: the first typed text replaces it and Backspace or
  // Delete clears it, while moving the caret keeps it.
  _replaceOnEdit = !_value.empty();
  _caret = _value.size();
  _composition.clear();
  _blinkStart = Time::RealTime();
  InputEvents::RequestTextInput(true, Rect().WorldRect());
  if (EventSystem::Selected() != GetGameObject()) Select();
}

// Ends editing and drops an unfinished composition instead of adding it to the text. The focus
// flag is cleared before listeners run, so a further call, say from OnDeselect or OnDisable, does
// not raise the end event twice.
void InputField::DeactivateInputField() {
  if (!_focused) return;
  _focused = false;
  _replaceOnEdit = false;
  _composition.clear();
  UpdateDisplay();
  InputEvents::RequestTextInput(false);
  _onEndEdit.Invoke(_text);
}

void InputField::SetCaretPosition(int pos) {
  // Clamping lets Left at the start and Right at the end pass harmlessly.
  _caret = static_cast<size_t>(std::clamp(pos, 0, static_cast<int>(_value.size())));
  _replaceOnEdit = false;
  _blinkStart = Time::RealTime();
}

bool InputField::CaretVisible() const {
  if (!_focused) return false;
  // Counts from the last edit or move, so the caret shows at once after each: visible at 0.4
  // seconds, hidden at 0.6, back at 1.06.
  return std::fmod(Time::RealTime() - _blinkStart, kBlinkPeriod) < kBlinkPeriod / 2;
}

void InputField::Insert(std::string_view utf8) {
  bool changed = false;
  if (_replaceOnEdit) {
    // Clearing old text is a change by itself, so listeners hear of it even when no new character
    // is accepted.
    changed = !_value.empty();
    _value.clear();
    _caret = 0;
    _replaceOnEdit = false;
  }
  for (char32_t cp : Utf8::Decode(utf8)) {
    if (_characterLimit > 0 && static_cast<int>(_value.size()) >= _characterLimit) break;
    // A refused character is skipped and the rest still go in, whereas reaching the limit ends the
    // loop.
    if (!Accepts(_value, _caret, cp)) continue;
    _value.insert(_value.begin() + static_cast<std::ptrdiff_t>(_caret), cp);
    ++_caret;
    changed = true;
  }
  if (changed) Changed(true);
}

void InputField::Erase(size_t from, size_t count) {
  // Delete with the caret at the end arrives here and raises no event.
  if (count == 0 || from >= _value.size()) return;
  _value.erase(from, count);
  _caret = from;
  Changed(true);
}

// Handles one input event. False means that editing has ended, and the caller then leaves the rest
// of the frame's events unread.
bool InputField::Process(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::TextInput:
      _composition.clear();
      Insert(e.text);
      UpdateDisplay();  // the composition went away even when nothing was accepted
      break;
    case InputEventType::TextEditing:
      _composition = e.text;
      UpdateDisplay();
      break;
    case InputEventType::KeyDown:
      // Keys belong to the IME while it composes.
      if (!_composition.empty() && e.key != InputKey::Back) break;
      switch (e.key) {
        case InputKey::Backspace:
          if (_replaceOnEdit) Erase(0, _value.size());
          else if (_caret > 0) Erase(_caret - 1, 1);
          _replaceOnEdit = false;
          break;
        case InputKey::Delete:
          if (_replaceOnEdit) Erase(0, _value.size());
          else Erase(_caret, 1);
          _replaceOnEdit = false;
          break;
        case InputKey::Left: SetCaretPosition(static_cast<int>(_caret) - 1); break;
        case InputKey::Right: SetCaretPosition(static_cast<int>(_caret) + 1); break;
        case InputKey::Home: SetCaretPosition(0); break;
        case InputKey::End: SetCaretPosition(static_cast<int>(_value.size())); break;
        case InputKey::Enter: DeactivateInputField(); return false;
        case InputKey::Back:
          // Back first puts the keyboard away, as on a phone; the screen behind does not close.
          EventSystem::ConsumeBack();
          DeactivateInputField();
          return false;
        default: break;
      }
      break;
    default: break;
  }
  // Reached by every event that did not end editing; it restarts the blink with the caret showing.
  _blinkStart = Time::RealTime();
  return true;
}

// [SECTION] Events and lifecycle

uint32_t InputField::HandledPointerKinds() const {
  return Selectable::HandledPointerKinds() | PointerKindBit(PointerEventKind::Click) |
         PointerKindBit(PointerEventKind::UpdateSelected);
}

void InputField::OnPointerClick(PointerEventData& e) {
  // Enter ends editing without clearing the selection, so a click has to be able to start it again
  // by itself.
  if (e.button == 0) ActivateInputField();
}

void InputField::OnSelect(PointerEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(PointerEventData& e) {
  Selectable::OnDeselect(e);
  DeactivateInputField();
}

void InputField::OnUpdateSelected(PointerEventData&) {
  if (!_focused) return;
  for (const InputEvent& e : InputEvents::Frame())
    if (!Process(e)) break;
}

void InputField::Awake() {
  Selectable::Awake();
  // The placeholder is resolved first because the search for a Text below must skip its node.
  if (!_placeholderRef.Empty()) {
    GameObject* node = _placeholderRef.Resolve(GetGameObject(), "InputField");
    _placeholder = node ? node->GetComponent<Graphic>() : nullptr;
    _placeholderRef = {};
  }
  Text* text = nullptr;
  if (!_textRef.Empty()) {
    GameObject* node = _textRef.Resolve(GetGameObject(), "InputField");
    text = node ? node->GetComponent<Text>() : nullptr;
  } else if (!_textComponent.Get()) {
    GameObject* placeholderNode = _placeholder.Get() ? _placeholder.Get()->GetGameObject() : nullptr;
    // With no Text named or set, takes the first one found that is neither on the placeholder's
    // node nor on the field's own.
    for (Text* t : GetGameObject()->GetComponentsInChildren<Text>(true))
      if (t->GetGameObject() != placeholderNode && t->GetGameObject() != GetGameObject()) {
        text = t;
        break;
      }
  } else {
    text = _textComponent.Get();
  }
  if (text) SetTextComponent(text);
  UpdateDisplay();
}

void InputField::Start() {
  // Code may add the parts after the field; by the first frame they must be there.
  if (!_textComponent.Get())
    Log::Error(Cat("InputField on '", GetGameObject()->Path(), "' has no Text to show what is typed"));
}

void InputField::OnDisable() {
  // A disabled field must not keep text input requested; if it was being edited, the end event is
  // raised here.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  // Remaps the live parts and also the references Awake has not resolved yet, so a field can be
  // cloned before or after it woke.
  if (Text* t = _textComponent.Get()) _textComponent = map.Map(t);
  if (Graphic* p = _placeholder.Get()) _placeholder = map.Map(p);
  _textRef.Remap(map);
  _placeholderRef.Remap(map);
}

}  // namespace platform

#pragma once
// A one-line text entry. A tap focuses it (it becomes the selected object and asks the platform
// for text input: the on-screen keyboard or the IME, placed at the field); while focused it takes
// the frame's typed text, IME composition (shown in place, underlined, not yet part of the text),
// Backspace/Delete, the arrow, Home and End keys, and Enter or Back to finish. Focus ends when
// another object is selected too. The first edit after focusing replaces the whole text, as a
// phone field does when it is tapped.
//
// Typed characters are checked against the content type (IntegerNumber: digits and one leading
// minus sign) and the character limit (code points; 0 is none); what does not fit is dropped.
// OnValueChanged runs after every change of the text, OnEndEdit when focus ends.

#include <string>
#include <string_view>

#include "platform/DelegateList.h"
#include "platform/ui/NodeRef.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Text;
struct InputEvent;

enum class InputContentType { Standard, IntegerNumber };

class InputField : public Copyable<InputField, Selectable> {
public:
  // [SECTION] Content

  const std::string& GetText() const { return _text; }
  // Sets the text (checked against the content type and limit); handlers run when it changed.
  void SetText(std::string_view text) { Assign(text, true); }
  void SetTextWithoutNotify(std::string_view text) { Assign(text, false); }
  int CharacterLimit() const { return _characterLimit; }
  // 0: no limit. A shorter limit cuts the current text.
  void SetCharacterLimit(int limit);
  InputContentType ContentType() const { return _contentType; }
  void SetContentType(InputContentType type);
  // True when `cp` may go at code-point position `pos` of `text` for this field's content type.
  bool Accepts(const std::u32string& text, size_t pos, char32_t cp) const;

  DelegateList<void(const std::string&)>& OnValueChanged() { return _onValueChanged; }
  DelegateList<void(const std::string&)>& OnEndEdit() { return _onEndEdit; }

  // [SECTION] Parts

  // The Text that shows the content (default: the first Text below that is not the placeholder).
  Text* TextComponent() const { return _textComponent.Get(); }
  void SetTextComponent(Text* text);
  void SetTextComponentRef(NodeRef ref) { _textRef = std::move(ref); }
  // Shown while the field is empty.
  Graphic* Placeholder() const { return _placeholder.Get(); }
  void SetPlaceholder(Graphic* placeholder);
  void SetPlaceholderRef(NodeRef ref) { _placeholderRef = std::move(ref); }
  Color CaretColor() const { return _caretColor; }
  void SetCaretColor(Color c) { _caretColor = c; }
  float CaretWidth() const { return _caretWidth; }
  void SetCaretWidth(float units) { _caretWidth = units > 0 ? units : 1; }

  // [SECTION] Editing

  bool IsFocused() const { return _focused; }
  // Focuses the field (selecting it); nothing when not interactable.
  void ActivateInputField();
  // Ends the edit: the composition is dropped, text input is released, OnEndEdit runs.
  void DeactivateInputField();
  // The IME text being composed (not yet in the text).
  const std::string& Composition() const { return _composition; }
  // The caret, in code points from the start of the text.
  int CaretPosition() const { return static_cast<int>(_caret); }
  void SetCaretPosition(int pos);
  // The text as shown: the content with the composition at the caret.
  std::string DisplayText() const;
  // True while the caret blinks on.
  bool CaretVisible() const;

  // [SECTION] Events and lifecycle

  uint32_t HandledPointerKinds() const override;
  void OnPointerClick(PointerEventData& e) override;
  void OnSelect(PointerEventData& e) override;
  void OnDeselect(PointerEventData& e) override;
  void OnUpdateSelected(PointerEventData& e) override;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

private:
  void Assign(std::string_view text, bool notify);
  void Insert(std::string_view utf8);
  void Erase(size_t from, size_t count);
  // Handles one event while focused; false when it ended the edit.
  bool Process(const InputEvent& e);
  void Changed(bool notify);
  void UpdateDisplay();

  std::u32string _value;
  std::string _text;  // _value as UTF-8
  int _characterLimit = 0;
  InputContentType _contentType = InputContentType::Standard;
  Weak<Text> _textComponent;
  Weak<Graphic> _placeholder;
  NodeRef _textRef;
  NodeRef _placeholderRef;
  Color _caretColor{0.2f, 0.2f, 0.2f, 1};
  float _caretWidth = 2;

  bool _focused = false;
  bool _replaceOnEdit = false;
  size_t _caret = 0;
  std::string _composition;
  double _blinkStart = 0;

  DelegateList<void(const std::string&)> _onValueChanged;
  DelegateList<void(const std::string&)> _onEndEdit;
};

}  // namespace platform

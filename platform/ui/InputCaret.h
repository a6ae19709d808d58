#pragma once
// Draws an input field's caret and the underline of its IME composition over the field's Text.
// The field adds it to its Text's object; it catches no pointer rays.

#include "platform/Object.h"
#include "platform/ui/Graphic.h"

namespace platform {

class InputField;

class InputCaret : public Copyable<InputCaret, Graphic> {
public:
  InputCaret() { SetRaycastTarget(false); }
  InputField* Field() const { return _field.Get(); }
  void SetField(InputField* field) { _field = field; }

  void Draw(DrawContext& ctx) override;
  // The caret blinks and moves without any setter of this graphic running: focus, blink phase,
  // caret position, composition, colour, width and the text it sits in are folded in.
  uint64_t DrawSignature() const override;
  void RemapReferences(const CloneMap& map) override;

private:
  Weak<InputField> _field;
};

}  // namespace platform

#pragma once
// The base of the controls a player presses (buttons, toggles, input fields): the interactable
// flag, the visual state under the pointer, and the colour tint of a target graphic for each
// state. The state is Disabled when the control is not interactable (its own flag off, or a
// canvas group above it says so), else Pressed while pressed, Highlighted while the mouse hovers,
// Selected while selected, else Normal. Every change of state goes through DoStateTransition,
// which subclasses extend to react (an animated game button plays its clips there).
//
// The tint multiplies the target graphic's drawing (Graphic::TintColor), so the designed colour of
// the graphic is never overwritten; it fades over the fade duration in real time.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/NodeRef.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

enum class SelectableTransition { None, ColorTint };

// The tint of each state, times the multiplier.
struct ColorBlock {
  Color normal = Color::White();
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color selected = Color::White();  // a tapped button does not stay lit on a phone
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // real seconds
  bool operator==(const ColorBlock&) const = default;
  // The tint of `state`, multiplier applied (alpha included, clamped to 1).
  Color For(SelectionState state) const;
};

class Selectable : public Component, public PointerHandler {
public:
  // [SECTION] State

  // The control's own flag; IsInteractable() also asks the canvas groups above.
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool on);
  bool IsInteractable() const;
  SelectionState CurrentSelectionState() const { return _state; }
  bool IsPressed() const { return _pointerDown && _pointerInside; }
  // Makes this control the selected object of the event system.
  void Select();

  // [SECTION] Look

  // The graphic tinted per state (default: the graphic on the same object).
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  // Template form: a node path (see NodeRef) resolved when the control wakes.
  void SetTargetGraphicRef(NodeRef ref) { _targetRef = std::move(ref); }
  SelectableTransition Transition() const { return _transition; }
  void SetTransition(SelectableTransition t);
  const ColorBlock& Colors() const { return _colors; }
  void SetColors(const ColorBlock& colors);

  // [SECTION] Pointer events

  uint32_t HandledPointerKinds() const override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect(PointerEventData& e) override;
  void OnDeselect(PointerEventData& e) override;

  // [SECTION] Lifecycle

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update(float dt) override;
  void RemapReferences(const CloneMap& map) override;

protected:
  Selectable() = default;
  Selectable(const Selectable& o);
  // Shows `state`: the colour tint of the target graphic (at once when `instant`). Subclasses
  // call the base first, then add their own reaction.
  virtual void DoStateTransition(SelectionState state, bool instant);
  // Works out the state again and shows it when it changed.
  void EvaluateAndTransition(bool instant);

private:
  SelectionState ComputeState() const;
  void StartTint(Color target, bool instant);

  bool _interactable = true;
  SelectableTransition _transition = SelectableTransition::ColorTint;
  ColorBlock _colors;
  Weak<Graphic> _target;
  NodeRef _targetRef;
  bool _targetSet = false;  // chosen explicitly (possibly none); else the graphic on the object

  SelectionState _state = SelectionState::Normal;
  bool _pointerInside = false;
  bool _pointerDown = false;
  bool _hasSelection = false;
  bool _groupsAllow = true;  // canvas groups allowed interaction at the last check

  Color _tintFrom = Color::White();
  Color _tintTo = Color::White();
  float _tintElapsed = 0;
  bool _tinting = false;
};

}  // namespace platform

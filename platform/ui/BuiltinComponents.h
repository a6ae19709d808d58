#pragma once
// The engine's own component types (texts, images, canvases, controls, layout) under their
// template names; the property names are listed in BuiltinComponents.cpp.

#include <string>

#include "platform/anim/AnimationCurve.h"

namespace platform {

class JsonValue;
class Selectable;
class TemplateProps;

// Registers every engine component type in the ComponentRegistry. The registry calls it once,
// before its first use, so templates always know the engine's types.
void RegisterBuiltinComponents();
// The animation, particle, video and audio types (called by RegisterBuiltinComponents).
void RegisterMediaComponents();
// Reads a control's selectable properties (interactable, target, transition, the tint colours), as
// Button, Toggle and InputField do; game controls derived from them reuse it.
void ConfigureSelectable(Selectable& s, const TemplateProps& p);
// Reads a curve property: an ease name ("OutBack": from (0, 0) to (1, 1) with that ease), or keys
// [[t, v], ...] or [{"time", "value", "ease"}, ...]. A bad key is logged and skipped.
AnimationCurve ReadCurve(const TemplateProps& p, const std::string& key);
// The same for a value inside a property (an item of a list of curves); `key` names it in errors.
AnimationCurve ReadCurve(const TemplateProps& p, const JsonValue& value, const std::string& key);

}  // namespace platform

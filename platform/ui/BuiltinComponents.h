#pragma once
// The engine's own component types (texts, images, canvases, controls, layout) under their
// template names; the property names are listed in BuiltinComponents.cpp.

namespace platform {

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

}  // namespace platform

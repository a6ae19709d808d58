#pragma once
// The engine's own component types (texts, images, canvases, controls, layout) under their
// template names; the property names are listed in BuiltinComponents.cpp.

namespace platform {

// Registers every engine component type in the ComponentRegistry. The registry calls it once,
// before its first use, so templates always know the engine's types.
void RegisterBuiltinComponents();
// The animation, particle, video and audio types (called by RegisterBuiltinComponents).
void RegisterMediaComponents();

}  // namespace platform

#pragma once
// Registers the engine's own component types for templates (idempotent).

namespace platform {

// Called by the registry before its first use, so templates always know the engine's types.
void RegisterBuiltinComponents();

}  // namespace platform

#include "platform/render/HeadlessBackend.h"


namespace platform {

// The engine starts the frame's input (injected events) before polling; nothing else arrives.
void HeadlessBackend::PollEvents() {}

}  // namespace platform

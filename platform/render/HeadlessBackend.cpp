#include "platform/render/HeadlessBackend.h"

#include "platform/input/InputEvents.h"

namespace platform {

void HeadlessBackend::PollEvents() { InputEvents::BeginFrame(); }

}  // namespace platform

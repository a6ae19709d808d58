#include "core/ToolScript.h"

#include <algorithm>
#include <exception>

#include "platform/base/Log.h"

using platform::Cat;
using platform::Log;

namespace {
// Float frame steps (40 x 0.025 s) must not miss a due call by a rounding error.
constexpr float kEpsilon = 1e-5f;
}  // namespace

void ToolScript::SetHandler(InvokeHandler handler) {
  for (InvokeHandler& h : handlerList)
    if (h.method == handler.method) {
      h = std::move(handler);
      return;
    }
  handlerList.push_back(std::move(handler));
}

bool ToolScript::RemoveHandler(const InvokeHandler::Handler& method) {
  auto it = std::find_if(handlerList.begin(), handlerList.end(),
                         [&](const InvokeHandler& h) { return h.method == method; });
  if (it == handlerList.end()) return false;
  handlerList.erase(it);
  return true;
}

const ToolScript::InvokeHandler* ToolScript::FindHandler(const InvokeHandler::Handler& method) const {
  for (const InvokeHandler& h : handlerList)
    if (h.method == method) return &h;
  return nullptr;
}

void ToolScript::Update(float dt) {
  for (size_t i = 0; i < handlerList.size(); ++i) {
    InvokeHandler& h = handlerList[i];
    h.curTime += dt;
    if (h.curTime + kEpsilon < h.repeatTime) continue;
    h.curTime -= h.repeatTime;
    if (h.repeat == 0) continue;
    if (h.repeat > 0) --h.repeat;
    // Copied out: the callback may register or cancel handlers and move the list.
    InvokeHandler::Handler method = h.method;
    try {
      method();
    } catch (const std::exception& e) {
      Log::Error(Cat("*****MethodExeTool: a deferred call threw: ", e.what()));
    } catch (...) {
      Log::Error("*****MethodExeTool: a deferred call threw");
    }
    break;  // one call per frame; the handlers after it get no time this frame
  }
  std::erase_if(handlerList, [](const InvokeHandler& h) { return h.IsComplete(); });
}

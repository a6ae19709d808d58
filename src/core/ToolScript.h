#pragma once
// The component behind MethodExeTool: its pending calls, walked once per frame, and the host
// of the routines started through MethodExeTool. Game code goes through MethodExeTool.

#include <vector>

#include "core/MethodExeTool.h"
#include "platform/Component.h"

class ToolScript : public platform::Component {
public:
  using InvokeHandler = MethodExeTool::InvokeHandler;

  // Adds `handler`, or replaces the pending one of the same callback in its place in the order.
  void SetHandler(InvokeHandler handler);
  // Drops the pending handler of `method`; false when there was none.
  bool RemoveHandler(const InvokeHandler::Handler& method);
  // The pending handler of `method`, or null.
  const InvokeHandler* FindHandler(const InvokeHandler::Handler& method) const;
  size_t HandlerCount() const { return handlerList.size(); }

  // The frame pass: gives each handler the frame time in order until one fires (that one ends
  // the walk), then drops the complete ones.
  void Update(float dt) override;

private:
  // In registration order; a replaced handler keeps its place.
  std::vector<InvokeHandler> handlerList;
};

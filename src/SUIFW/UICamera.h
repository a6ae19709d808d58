#pragma once
// The UI camera of the canvas scene, on the object tagged "TagUICamera". The engine draws
// canvases without cameras, so this only keeps the depth the mask manager raises while a modal
// mask is up and puts back when it goes, for a phone backend with real cameras to follow.

#include "platform/Component.h"

namespace SUIFW {

class UICamera : public platform::Copyable<UICamera> {
public:
  float Depth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }

private:
  float _depth = 0;
};

}  // namespace SUIFW

#include "platform/anim/AlphaTarget.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

AlphaTarget AlphaTarget::Of(GameObject* obj) {
  if (!obj) return {};
  // A group fades everything under it, so it wins over the object's own graphic.
  if (auto* group = obj->GetComponent<CanvasGroup>()) return For(group);
  if (auto* graphic = obj->GetComponent<Graphic>()) return For(graphic);
  return {};
}

float AlphaTarget::Get() const {
  Component* c = _component.Get();
  return c ? _get(c) : 1.0f;
}

void AlphaTarget::Set(float alpha) const {
  if (Component* c = _component.Get()) _set(c, alpha);
}

}  // namespace platform

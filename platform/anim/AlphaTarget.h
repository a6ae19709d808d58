#pragma once
// Where alpha animations and fades of an object write. Clips and tweens ask for it through
// AlphaTarget::Of, so which component carries an object's alpha is decided in one place.

#include "platform/Object.h"

namespace platform {

class Component;
class GameObject;

class AlphaTarget {
public:
  AlphaTarget() = default;
  // The alpha of `obj` as fades see it: its group alpha when it has one, else its Graphic's
  // colour alpha; empty (Valid() false) when it has neither.
  static AlphaTarget Of(GameObject* obj);
  // A target over any component type with `float Alpha() const` and `void SetAlpha(float)`.
  template <class T>
  static AlphaTarget For(T* component) {
    AlphaTarget t;
    if (!component) return t;
    t._component = Weak<Component>(component);
    t._get = [](Component* c) { return static_cast<T*>(c)->Alpha(); };
    t._set = [](Component* c, float a) { static_cast<T*>(c)->SetAlpha(a); };
    return t;
  }

  // True while the component it writes to exists.
  bool Valid() const { return _component.Get() != nullptr; }
  // The current alpha; 1 when not valid.
  float Get() const;
  // Writes the alpha; does nothing when not valid.
  void Set(float alpha) const;
  // The component written to (null when not valid).
  Component* Target() const { return _component.Get(); }

private:
  Weak<Component> _component;
  float (*_get)(Component*) = nullptr;
  void (*_set)(Component*, float) = nullptr;
};

}  // namespace platform

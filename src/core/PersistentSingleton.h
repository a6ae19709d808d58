#pragma once
// A scene-component manager that survives scene loads: found or made like a SceneSingleton,
// and its object is moved to the persistent root. It also keeps the enabled instances of T in a
// chain, newest first: the current instance is the newest enabled one, NextInstance the one that
// was current before it, and InstanceCount how many are enabled now.
//
//   class GL_GameEvent : public PersistentSingleton<GL_GameEvent> { ... };
//
// A derived class that overrides OnEnable, OnDisable or OnDestroy calls the base version in it.

#include "core/SceneSingleton.h"

template <class T>
class PersistentSingleton : public SceneSingleton<T> {
  using Base = SceneSingleton<T>;

public:
  // The one instance, found or made on first use; its object survives scene loads.
  static T& instance() {
    T* t = Base::_inst.Get();
    if (!t) {
      t = Base::FindActive();
      if (!t) t = Base::Create(true);
      Base::SetSlot(t);
    }
    // Also when the slot was filled by the enable hook of an object placed in a scene.
    platform::GameObject* obj = t->GetGameObject();
    if (obj->GetScene() != platform::SceneManager::PersistentScene()) platform::SceneManager::DontDestroyOnLoad(obj);
    return *t;
  }
  // Number of enabled instances of T.
  static int InstanceCount() { return _instanceCount; }
  // The instance that became current after this one (null when none or gone).
  T* PrevInstance() const { return _prevInstance.Get(); }
  // The instance that was current before this one (null when none or gone).
  T* NextInstance() const { return _nextInstance.Get(); }
  // Forgets the instance and the count (objects stay). Call after Engine::ResetForTests. Tests only.
  static void ResetInstanceForTests() {
    Base::_inst.Reset();
    _instanceCount = 0;
  }

  // Enable hook: this one becomes the current instance, in front of the previous current one.
  void OnEnable() override {
    T* self = static_cast<T*>(this);
    T* current = Base::_inst.Get();
    if (current && current != self) {
      current->_prevInstance = platform::Weak<T>(self);
      _nextInstance = platform::Weak<T>(current);
      _prevInstance.Reset();
    } else {
      _prevInstance.Reset();
      _nextInstance.Reset();
    }
    Base::SetSlot(self);
    ++_instanceCount;
  }

  // Disable hook: the current instance hands over to the one before it; any other one leaves
  // the chain, its neighbours joined.
  void OnDisable() override {
    T* self = static_cast<T*>(this);
    if (Base::_inst.Get() == self) {
      T* next = _nextInstance.Get();
      Base::_inst = platform::Weak<T>(next);
      if (next) next->_prevInstance.Reset();
    } else {
      T* prev = _prevInstance.Get();
      T* next = _nextInstance.Get();
      if (prev) prev->_nextInstance = platform::Weak<T>(next);
      if (next) next->_prevInstance = platform::Weak<T>(prev);
    }
    _prevInstance.Reset();
    _nextInstance.Reset();
    --_instanceCount;
  }

protected:
  PersistentSingleton() = default;

private:
  static inline int _instanceCount = 0;
  platform::Weak<T> _prevInstance;
  platform::Weak<T> _nextInstance;
};

#pragma once
// A manager that is a scene component, with one instance reached through instance():
// the first call finds an active, enabled T in the loaded scenes (the persistent one included)
// or makes a new root object named after T's full type name ("GL_PushLogic") carrying a new T.
// The slot is cleared whenever a T is destroyed, so the next call finds or makes another.
//
//   class GL_PushLogic : public SceneSingleton<GL_PushLogic> { ... };
//
// A derived class that overrides OnDestroy calls SceneSingleton<T>::OnDestroy() in it.

#include <memory>
#include <string>

#include "core/SingletonRegistry.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

template <class T>
class SceneSingleton : public platform::Component {
public:
  // The one instance, found or made on first use.
  static T& instance() {
    if (T* t = _inst.Get()) return *t;
    T* found = FindActive();
    if (!found) found = Create(false);
    SetSlot(found);
    return *found;
  }
  // The current instance without finding or making one (null when none).
  static T* Current() { return _inst.Get(); }
  // Forgets the instance (its object stays); the next instance() looks again. Tests only.
  static void ResetInstanceForTests() { _inst.Reset(); }
  // The end of a run: the instance's component is destroyed now (OnDisable, OnDestroy), its
  // object stays for the engine to end.
  static void ShutdownInstance() {
    if (T* t = _inst.Get()) {
      platform::GameObject::Destroy(t);
      platform::Engine::Instance().FlushDestroyQueue();
    }
    T::ResetInstanceForTests();
  }

  void OnDestroy() override { _inst.Reset(); }

protected:
  SceneSingleton() = default;

  static void SetSlot(T* t) {
    _inst = platform::Weak<T>(t);
    SingletonRegistry::Add(&T::ResetInstanceForTests, &ShutdownInstance);
  }

  // The first active and enabled T in the loaded scenes, persistent scene last.
  static T* FindActive() {
    for (platform::Scene* scene : platform::SceneManager::AllScenes())
      for (platform::GameObject* root : scene->RootObjects())
        for (T* t : root->GetComponentsInChildren<T>(false))
          if (t->Enabled()) return t;
    return nullptr;
  }

  // A new root object named after T carrying a new T. The slot is set before the component is
  // added, so T's Awake and OnEnable already see themselves as the instance.
  static T* Create(bool persistent) {
    IQ_ASSERT(!SingletonRegistry::IsShutDown(), "a scene singleton made during the shutdown: an older one used it as it ended");
    auto component = std::make_unique<T>();
    T* raw = component.get();
    platform::GameObject* obj = platform::GameObject::Create(raw->TypeName());
    if (persistent) platform::SceneManager::DontDestroyOnLoad(obj);
    SetSlot(raw);
    obj->AddComponent(std::move(component));
    return raw;
  }

  static inline platform::Weak<T> _inst;
};

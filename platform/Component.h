#pragma once
// A behaviour attached to a GameObject. The lifecycle contract, in the order the engine calls it:
//   Awake      once, when the component first exists on an object that is active in the hierarchy
//   OnEnable   each time it becomes active and enabled (after Awake the first time)
//   Start      once, at the start of the Update phase of the first frame it is active and enabled
//   Update     every frame while active and enabled, in creation order
//   OnDisable  each time it stops being active and enabled (also before OnDestroy)
//   OnDestroy  once, at the end of the frame in which it or its object was destroyed
// Deactivating the object stops the routines the component hosts; disabling the component
// alone does not.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace platform {

class GameObject;
class RectTransform;

// The readable name of a type, namespaces included ("SUIFW::UI_Animator").
std::string Demangle(const std::type_info& type);

class Component : public Object {
public:
  Component() = default;
  // A copy belongs to no object yet; Instantiate attaches it.
  Component(const Component& o) : Object(o), _enabled(o._enabled) {}
  ~Component() override;

  GameObject* GetGameObject() const { return _gameObject; }
  // The layout data of the owning object.
  RectTransform& Rect() const;

  bool Enabled() const { return _enabled; }
  // Enables or disables this component alone (OnEnable/OnDisable follow when it changes).
  void SetEnabled(bool enabled);
  // True when enabled and the owning object is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Type name for logs, template registries and singleton objects ("SUIFW::UIManager").
  virtual std::string TypeName() const;

  // Lifecycle hooks (see the contract above).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The app went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The engine is about to quit.
  virtual void OnApplicationQuit() {}
  // A named message with one string (from the Java bridge); return true when handled.
  virtual bool ReceiveMessage(const std::string& /*method*/, const std::string& /*text*/) { return false; }

  // A copy of this component for Instantiate; null means it cannot be copied (logged there).
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // After Instantiate, rewrite pointers into the original tree to the copy (map: original -> copy).
  virtual void RemapReferences(const class CloneMap& /*map*/) {}

  // Starts a routine hosted by this component (runs it to its first wait now).
  RoutineHandle StartRoutine(Routine routine);
  // Stops one routine; a null or ended handle does nothing.
  void StopRoutine(const RoutineHandle& handle);
  // Stops every routine this component hosts.
  void StopAllRoutines();

private:
  friend class GameObject;
  friend class Engine;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enabledNotified = false;  // OnEnable was called and OnDisable not yet
  bool _destroyed = false;        // OnDestroy ran
  size_t _registryIndex = SIZE_MAX;  // slot in the engine's update list
};

// Gives a component a Clone() made from its copy constructor.
template <class T, class Base = Component>
class Copyable : public Base {
public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
};

}  // namespace platform
